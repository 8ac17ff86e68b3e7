#pragma once
// The byte transform of package indexes, package data and the log dump. A stored byte is turned
// back into the original by adding kPackAdd modulo 256 and then taking the exclusive-or with
// kPackXor; writers apply the inverse. The two constants are this program's own and are defined
// only here, shared by the reader, the packer and the log.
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
void ScrambleBytes(std::uint8_t* bytes, std::size_t size);

}  // namespace advrun
