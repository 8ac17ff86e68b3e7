/*
 * Reads a package's header and index from disk and checks them before any caller uses them.
 * ReadPackIndex opens the file, finds its size by seeking to the end, and passes Parse a reader
 * that seeks and reads at a given offset; Parse alone decides the status. Parse checks the
 * signature and the entry count against the file size before allocating the index, unscrambles the
 * index in one pass, then splits it into 136-byte records. Header faults end the parse at once,
 * while record faults are collected and every record is still kept.
 */
#include "storage/pack_index.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "storage/byte_transform.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// Record faults past this many are counted but not listed, so even thousands of bad records give
// at most 21 problem lines (20 plus the summary).
constexpr std::size_t kMaxProblems = 20;

// Built byte by byte, so the result does not depend on the host's byte order or on the alignment
// of p.
std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Reads `size` bytes at `offset` into `dest`; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, std::uint8_t* dest, std::size_t size)>;

PackIndexStatus Parse(std::uint64_t fileSize, const ReadAt& readAt, PackIndex& out) {
  // Resets out so that a reused PackIndex carries no records or problems from an earlier read,
  // even when Parse returns early.
  out = PackIndex{};
  out.fileSize = fileSize;
  auto damaged = [&](std::string why) {
    out.problems.push_back(std::move(why));
    return PackIndexStatus::kDamaged;
  };

  std::uint8_t header[8];
  if (fileSize < 4 || !readAt(0, header, 4) || std::memcmp(header, "PACK", 4) != 0) {
    return damaged("not a package (no PACK signature)");
  }
  if (fileSize < 8 || !readAt(4, header + 4, 4)) return damaged("header cut short");
  // The count is read as signed; a stored value with the top bit set, such as 0x80000000, becomes
  // negative and is refused on the next line.
  out.count = static_cast<std::int32_t>(ReadLe32(header + 4));
  if (out.count < 0) return damaged("negative entry count " + std::to_string(out.count));
  // Computed in 64 bits, so even the largest count cannot overflow. For example, a count of 3
  // needs 8 + 408 = 416 bytes, so a 400-byte file is refused here, before the buffer below is
  // allocated.
  const std::uint64_t indexBytes = static_cast<std::uint64_t>(out.count) * kPackRecordSize;
  if (8 + indexBytes > fileSize) {
    return damaged("index of " + std::to_string(out.count) + " entries runs past the end of the " +
                   std::to_string(fileSize) + "-byte file");
  }

  std::vector<std::uint8_t> index(static_cast<std::size_t>(indexBytes));
  // A package with zero entries has an empty index, so nothing is read and it passes with no
  // records.
  if (!index.empty() && !readAt(8, index.data(), index.size())) {
    return damaged("index cannot be read");
  }
  UnscrambleBytes(index.data(), index.size());

  std::size_t faults = 0;
  auto fault = [&](std::string why) {
    if (++faults <= kMaxProblems) out.problems.push_back(std::move(why));
  };
  out.records.reserve(static_cast<std::size_t>(out.count));
  for (std::int32_t i = 0; i < out.count; ++i) {
    const std::uint8_t* record = index.data() + static_cast<std::size_t>(i) * kPackRecordSize;
    // The terminator must lie within the 128-byte name field; without one, the full 128 bytes are
    // taken as the name and the record is flagged.
    const void* terminator = std::memchr(record, 0, kPackNameSize);
    PackIndexRecord entry;
    const std::size_t nameLength =
        terminator ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(terminator) - record)
                   : kPackNameSize;
    entry.name.assign(reinterpret_cast<const char*>(record), nameLength);
    entry.size = ReadLe32(record + 128);
    entry.offset = ReadLe32(record + 132);
    const std::string label = "entry " + std::to_string(i);
    // The checks are chained with else, so each record reports only its first fault.
    if (!terminator) {
      fault(label + " has a name without terminator");
    } else if (entry.size > static_cast<std::uint32_t>(INT32_MAX)) {
      // Sizes are handed out as int; a larger one can only come from a damaged record.
      fault(label + " (" + entry.name + ") has an impossible size " + std::to_string(entry.size));
    } else if (static_cast<std::uint64_t>(entry.offset) + entry.size > fileSize) {
      fault(label + " (" + entry.name + ") lies outside the file: offset " +
            std::to_string(entry.offset) + ", size " + std::to_string(entry.size));
    }
    // Faulty records are kept too, so records always holds count entries for listing tools.
    out.records.push_back(std::move(entry));
  }
  if (faults > kMaxProblems) {
    out.problems.push_back("... and " + std::to_string(faults - kMaxProblems) + " more faults");
  }
  // A single record fault makes the whole index kDamaged.
  return faults == 0 ? PackIndexStatus::kOk : PackIndexStatus::kDamaged;
}

}  // namespace

PackIndexStatus ReadPackIndex(const std::string& path, PackIndex& out) {
  out = PackIndex{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return PackIndexStatus::kCannotOpen;
  std::uint64_t fileSize = 0;
  // The size comes from seeking to the end; a negative ftell means it cannot be known.
  if (std::fseek(file, 0, SEEK_END) != 0 || std::ftell(file) < 0) {
    std::fclose(file);
    return PackIndexStatus::kCannotOpen;
  }
  fileSize = static_cast<std::uint64_t>(std::ftell(file));
  // The reader captures the open FILE handle and is used only inside Parse, before the fclose
  // below.
  const ReadAt readAt = [file](std::uint64_t offset, std::uint8_t* dest, std::size_t size) {
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(dest, 1, size, file) == size;
  };
  PackIndexStatus status = Parse(fileSize, readAt, out);
  std::fclose(file);
  return status;
}

}  // namespace advrun
