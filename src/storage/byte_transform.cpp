#include "storage/byte_transform.h"

#include <cstring>

namespace advrun {
namespace {

// On x86-64 the transform is built twice, for AVX2 (32 bytes per instruction) and for the baseline
// (SSE2), and the loader picks the one the processor runs. Not under ThreadSanitizer: the loader
// runs the picking function before the sanitizer's runtime is up, and its instrumented code
// crashes the program before main.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__SANITIZE_THREAD__)
#define ADVRUN_BYTE_TRANSFORM_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ADVRUN_BYTE_TRANSFORM_CLONES
#endif

// Adds `add` to every byte (modulo 256) and then applies `mask`, 32 bytes per step: the compiler's
// byte vectors map onto the machine's packed-byte addition and exclusive-or (SSE2, AVX2 and NEON
// all have them). Whole entries (pictures of megabytes) pass through here on every read, so the
// per-byte loop is kept only for the tail.
ADVRUN_BYTE_TRANSFORM_CLONES
void AddThenXor(std::uint8_t* out, const std::uint8_t* in, std::size_t size, std::uint8_t add,
                std::uint8_t mask) {
  typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
  Bytes32 addVector, maskVector;
  for (int k = 0; k < 32; ++k) {
    addVector[k] = add;
    maskVector[k] = mask;
  }
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    Bytes32 chunk;
    std::memcpy(&chunk, in + i, 32);
    chunk = (chunk + addVector) ^ maskVector;
    std::memcpy(out + i, &chunk, 32);
  }
  for (; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(in[i] + add) ^ mask);
  }
}

}  // namespace

void UnscrambleBytes(std::uint8_t* bytes, std::size_t size) {
  AddThenXor(bytes, bytes, size, kPackAdd, kPackXor);
}

void UnscrambleBytesInto(std::uint8_t* dest, const std::uint8_t* source, std::size_t size) {
  AddThenXor(dest, source, size, kPackAdd, kPackXor);
}

void ScrambleBytes(std::uint8_t* bytes, std::size_t size) {
  // (plain ^ xor) - add: the exclusive-or first, then the addition of -add.
  for (std::size_t i = 0; i < size; ++i) bytes[i] ^= kPackXor;
  AddThenXor(bytes, bytes, size, static_cast<std::uint8_t>(-kPackAdd), 0);
}

void DecodeLogBytes(std::uint8_t* bytes, std::size_t size) { ScrambleBytes(bytes, size); }

}  // namespace advrun
