#pragma once
// PNG encoding of 8-bit RGBA pictures: screenshots, the demo generator and test fixtures.
#include <cstdint>
#include <string>
#include <vector>

namespace advrun {

// Encodes `height` rows of `width` RGBA pixels (bytes R, G, B, A; `strideBytes` apart) as an
// RGBA PNG. Empty result on failure.
std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::uint8_t* rgba,
                                        int strideBytes);

// Encodes ARGB8888 pixels (0xAARRGGBB words, as the renderer reads its frame back) as an RGB PNG
// when `keepAlpha` is false, RGBA otherwise.
std::vector<std::uint8_t> EncodePngArgb(int width, int height, const std::uint32_t* argb,
                                        bool keepAlpha);

// Encodes and writes atomically. False on failure.
bool WritePngFile(const std::string& path, const std::vector<std::uint8_t>& pngBytes);

}  // namespace advrun
