#pragma once
// Walks the chunks of a PNG file held in memory, with the checks libpng makes on every chunk
// header: a length below 2^31 and a type of four ASCII letters. A chunk cut short by the end of
// the file is still handed out with what it has, because libpng decides some things on the header
// alone (and reads IDAT data piece by piece) before it finds the data missing. The CRC is only
// reported: whether a wrong one is fatal depends on the chunk.
#include <cstddef>
#include <cstdint>
#include <string>

namespace advrun {

constexpr std::uint32_t PngChunkType(const char (&name)[5]) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8 |
         static_cast<unsigned char>(name[3]);
}

inline constexpr std::uint32_t kPngIhdr = PngChunkType("IHDR");
inline constexpr std::uint32_t kPngPlte = PngChunkType("PLTE");
inline constexpr std::uint32_t kPngIdat = PngChunkType("IDAT");
inline constexpr std::uint32_t kPngIend = PngChunkType("IEND");

struct PngChunk {
  std::uint32_t type = 0;
  const std::uint8_t* data = nullptr;
  std::uint32_t length = 0;
  std::size_t dataPresent = 0;  // of `length`, the bytes the file holds
  bool crcPresent = false;      // the data and the 4 CRC bytes are all there
  bool crcMatches = false;      // only when crcPresent

  bool Whole() const { return crcPresent; }
  // Critical chunks have an upper-case first letter: a decoder must understand them.
  bool Critical() const { return (type & 0x20000000u) == 0; }
};

// The chunk type as libpng names it in messages: letters as they are, any other byte as [XX].
std::string PngChunkName(std::uint32_t type);

class PngChunkReader {
 public:
  // `data` is the whole file; reading starts after the 8-byte signature.
  PngChunkReader(const std::uint8_t* data, std::size_t size);

  // The next chunk; false (with a reason) when the file ends before a whole chunk header or the
  // header is malformed. After a chunk that is not whole there is no next one.
  bool Next(PngChunk& chunk, std::string& error);

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_;
};

}  // namespace advrun
