#include "storage/byte_transform.h"

#include <cstring>

namespace advrun {
namespace {

// Adds `add` to every byte (modulo 256) and then applies `mask`, eight bytes per step: the low
// seven bits of each byte are added with no carry into the next byte, and the top bit is then
// the exclusive-or of both top bits and that carry. Whole entries (pictures of megabytes) pass
// through here on every read, so the per-byte loop is kept only for the tail.
void AddThenXor(std::uint8_t* bytes, std::size_t size, std::uint8_t add, std::uint8_t mask) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t addWord = kOnes * add;
  const std::uint64_t maskWord = kOnes * mask;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const std::uint64_t low = (word & kLow7) + (addWord & kLow7);
    word = (low ^ ((word ^ addWord) & kHigh)) ^ maskWord;
    std::memcpy(bytes + i, &word, 8);
  }
  for (; i < size; ++i) {
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[i] + add) ^ mask);
  }
}

}  // namespace

void UnscrambleBytes(std::uint8_t* bytes, std::size_t size) {
  AddThenXor(bytes, size, kPackAdd, kPackXor);
}

void ScrambleBytes(std::uint8_t* bytes, std::size_t size) {
  // (plain ^ xor) - add: the exclusive-or first, then the addition of -add.
  for (std::size_t i = 0; i < size; ++i) bytes[i] ^= kPackXor;
  AddThenXor(bytes, size, static_cast<std::uint8_t>(-kPackAdd), 0);
}

void DecodeLogBytes(std::uint8_t* bytes, std::size_t size) { ScrambleBytes(bytes, size); }

}  // namespace advrun
