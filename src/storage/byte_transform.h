#pragma once
// The byte transform of package indexes, package data and the log dump. A stored package byte is
// turned back into the original by adding kPackAdd modulo 256 and then taking the exclusive-or
// with kPackXor; the packer applies the inverse. The log dump applies the transform itself. The two
// constants are this program's own and are defined only here, shared by the reader, the packer and
// the log.
#include <cstddef>
#include <cstdint>

namespace advrun {

inline constexpr std::uint8_t kPackAdd = 0x5D;
inline constexpr std::uint8_t kPackXor = 0xA7;

constexpr std::uint8_t UnscrambleByte(std::uint8_t stored) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(stored + kPackAdd) ^ kPackXor);
}
constexpr std::uint8_t ScrambleByte(std::uint8_t plain) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain ^ kPackXor) - kPackAdd);
}

void UnscrambleBytes(std::uint8_t* bytes, std::size_t size);
// The same from `source` into `dest` (the two may be the same memory, not partly overlapping).
void UnscrambleBytesInto(std::uint8_t* dest, const std::uint8_t* source, std::size_t size);
void ScrambleBytes(std::uint8_t* bytes, std::size_t size);

// The log dump (Parts 1.3 and 2.1) applies the transform itself to every byte it writes: the
// addition, then the exclusive-or, the very step that recovers a package byte. So a dump is read
// back (pkdtool decode-log) with the inverse, the step the packer uses to store a package byte.
constexpr std::uint8_t EncodeLogByte(std::uint8_t plain) { return UnscrambleByte(plain); }
constexpr std::uint8_t DecodeLogByte(std::uint8_t dumped) { return ScrambleByte(dumped); }
void DecodeLogBytes(std::uint8_t* bytes, std::size_t size);

}  // namespace advrun
