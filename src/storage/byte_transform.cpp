#include "storage/byte_transform.h"

namespace advrun {

void UnscrambleBytes(std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = UnscrambleByte(bytes[i]);
}

void ScrambleBytes(std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = ScrambleByte(bytes[i]);
}

}  // namespace advrun
