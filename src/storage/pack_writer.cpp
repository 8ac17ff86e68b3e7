/*
 * Builds a whole package in memory in the layout the index reader checks: "PACK", a little-endian
 * entry count, one 136-byte record per entry, then the entry data back to back in input order. All
 * names and the total size are validated before anything is allocated; then each record and each
 * entry's data are written and scrambled in place.
 */
#include "storage/pack_writer.h"

#include <cstring>

#include "platform/core/fs/game_files.h"
#include "storage/byte_transform.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {
// Writes little-endian bytes on any host, matching how ReadLe32 reads them back.
void PutLe32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
}  // namespace

bool BuildPackage(const std::vector<PackSource>& entries, std::vector<std::uint8_t>& out,
                  std::string* error) {
  // The first entry's data starts right after the index; for example, two entries give 8 + 272 =
  // 280.
  const std::uint64_t indexEnd = 8 + static_cast<std::uint64_t>(entries.size()) * kPackRecordSize;
  std::uint64_t total = indexEnd;
  for (const PackSource& entry : entries) {
    // The reader takes a name up to the first zero byte within the 128-byte field, so a 128-byte
    // name would leave no terminator and an embedded zero would cut the name short.
    if (entry.name.empty() || entry.name.size() >= kPackNameSize ||
        entry.name.find('\0') != std::string::npos) {
      if (error) *error = "entry name must be 1-127 bytes: " + entry.name;
      return false;
    }
    total += entry.data.size();
  }
  // Sizes and offsets are stored in 32 bits; total is the end of the last entry, so it bounds
  // every offset plus size.
  if (total > 0xFFFFFFFFull) {
    if (error) *error = "package would exceed 4 GiB";
    return false;
  }

  // Zero-filled, so the unused name bytes, including the terminator, are zero before scrambling.
  out.assign(static_cast<size_t>(total), 0);
  std::memcpy(out.data(), "PACK", 4);
  PutLe32(out.data() + 4, static_cast<std::uint32_t>(entries.size()));
  std::uint64_t offset = indexEnd;
  for (size_t i = 0; i < entries.size(); ++i) {
    std::uint8_t* record = out.data() + 8 + i * kPackRecordSize;
    std::memcpy(record, entries[i].name.data(), entries[i].name.size());
    PutLe32(record + 128, static_cast<std::uint32_t>(entries[i].data.size()));
    PutLe32(record + 132, static_cast<std::uint32_t>(offset));
    // Scrambled only after the name, size and offset are all in place, because the whole 136-byte
    // record is transformed at once.
    ScrambleBytes(record, kPackRecordSize);
    if (!entries[i].data.empty()) {
      std::memcpy(out.data() + offset, entries[i].data.data(), entries[i].data.size());
      ScrambleBytes(out.data() + offset, entries[i].data.size());
    }
    // Offsets advance in input order, so an empty entry shares its offset with the next one.
    offset += entries[i].data.size();
  }
  return true;
}

bool WritePackage(const std::string& path, const std::vector<PackSource>& entries,
                  std::string* error) {
  std::vector<std::uint8_t> bytes;
  if (!BuildPackage(entries, bytes, error)) return false;
  if (!fs::WriteFileAtomic(path, bytes.data(), bytes.size())) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace advrun
