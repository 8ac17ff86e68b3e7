// Feeds arbitrary bytes to the BMP reader of the canvas (save thumbnails are outside data).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "graphics/cdib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::CDIB dib;
  if (dib.DecodeBMP(std::span<const std::uint8_t>(data, size))) {
    // Every pixel of an accepted file must be readable and the file must round-trip.
    volatile std::uint32_t sink =
        dib.PixelAt(dib.Width() - 1, 0) ^ dib.PixelAt(0, dib.Height() - 1);
    (void)sink;
    auto again = dib.EncodeBMP();
    advrun::CDIB back;
    if (!back.DecodeBMP(again) || std::memcmp(back.Bits(), dib.Bits(), dib.ByteSize()) != 0) {
      __builtin_trap();
    }
  }
  return 0;
}
