// Feeds arbitrary bytes to the special-glyph bitmap loader ("@font_load" names any package entry).
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/special_glyphs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::SpecialGlyphs glyphs;
  if (glyphs.LoadFromBytes(std::span<const std::uint8_t>(data, size))) {
    int sum = 0;
    for (std::uint16_t code = advrun::SpecialGlyphs::kFirstCode;
         code <= advrun::SpecialGlyphs::kLastCode; ++code) {
      for (int y = 0; y < 32; y += 7) {
        for (int x = 0; x < 32; x += 5) sum += glyphs.CellPixel(code, x, y);
      }
    }
    if (sum < 0) __builtin_trap();
  }
  return 0;
}
