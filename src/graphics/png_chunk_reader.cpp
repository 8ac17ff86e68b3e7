/*
 * Reads chunk headers one after another, starting past the signature, and checks each length and
 * its type letters. It hands out whatever data the file holds for the chunk. When all four CRC
 * bytes are there, it computes the CRC over the type and the data with zlib.
 */
#include "graphics/png_chunk_reader.h"

#include <zlib.h>

#include <algorithm>

namespace advrun {
namespace {

constexpr std::size_t kSignatureBytes = 8;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string PngChunkName(std::uint32_t type) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const auto c = static_cast<std::uint8_t>(type >> shift);
    if (IsLetter(c)) {
      name += static_cast<char>(c);
    } else {
      // A byte that is not a letter, such as 0x1F, is written as [1F].
      name += {'[', kHex[c >> 4], kHex[c & 15], ']'};
    }
  }
  return name;
}

PngChunkReader::PngChunkReader(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(size), offset_(kSignatureBytes) {}

bool PngChunkReader::Next(PngChunk& chunk, std::string& error) {
  // Testing offset_ > size_ first keeps the subtraction from wrapping; the eight bytes are the
  // length and the type.
  if (offset_ > size_ || size_ - offset_ < 8) {
    error = "unexpected end of data";
    return false;
  }
  const std::uint8_t* header = data_ + offset_;
  const std::uint32_t length = BigEndian32(header);
  if (length > kMaxChunkLength) {
    error = "PNG unsigned integer out of range";
    return false;
  }
  for (int i = 4; i < 8; ++i) {
    if (!IsLetter(header[i])) {
      error = PngChunkName(BigEndian32(header + 4)) + ": invalid chunk type";
      return false;
    }
  }
  const std::size_t after = size_ - offset_ - 8;
  chunk.type = BigEndian32(header + 4);
  chunk.data = header + 8;
  chunk.length = length;
  chunk.dataPresent = std::min<std::size_t>(length, after);
  // Adding 4 in size_t cannot overflow, because length is below 2^31.
  chunk.crcPresent = after >= static_cast<std::size_t>(length) + 4;
  chunk.crcMatches = false;
  if (chunk.crcPresent) {
    const uLong crc = crc32(crc32(0, header + 4, 4), chunk.data, length);
    chunk.crcMatches = crc == BigEndian32(chunk.data + length);
    offset_ += 12 + static_cast<std::size_t>(length);
  } else {
    // A chunk cut short moves the offset to the end, so the next call reports the end of data.
    offset_ = size_;
  }
  return true;
}

}  // namespace advrun
