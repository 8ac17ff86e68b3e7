#pragma once
// Small PNG files made in the test, in any colour type and depth libpng writes, and damaged ones.
#include <cstdint>
#include <vector>

namespace advrun::testing {

// A width x height PNG of `colorType` (libpng PNG_COLOR_TYPE_*) at `bitDepth`, sample bytes from a
// simple pattern: sample i of pixel (x, y) is (x * 16 + y * 4 + i * 64) & 0xFF (both bytes of a
// 16-bit sample alike). Palette pictures get a four-entry palette.
std::vector<std::uint8_t> MakePng(int width, int height, int colorType, int bitDepth);

// A PNG signature and an IHDR chunk (with a correct CRC) declaring the given size, and nothing
// after it.
std::vector<std::uint8_t> MakePngHeaderOnly(std::uint32_t width, std::uint32_t height,
                                            int colorType, int bitDepth);

}  // namespace advrun::testing
