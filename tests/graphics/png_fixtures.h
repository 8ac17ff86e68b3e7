#pragma once
// Small PNG files made in the test, in any colour type and depth libpng writes, and damaged ones.
#include <cstdint>
#include <string>
#include <vector>

namespace advrun::testing {

// A width x height PNG of `colorType` (libpng PNG_COLOR_TYPE_*) at `bitDepth`, sample bytes from a
// simple pattern: sample i of pixel (x, y) is (x * 16 + y * 4 + i * 64) & 0xFF (both bytes of a
// 16-bit sample alike). Palette pictures get a four-entry palette.
std::vector<std::uint8_t> MakePng(int width, int height, int colorType, int bitDepth);

struct PngOptions {
  bool interlaced = false;         // Adam7
  bool transparencyChunk = false;  // a tRNS chunk (one colour, or alpha for palette entries)
  bool textChunk = false;          // a tEXt chunk before the pixels
  // Samples from a hash of (x, y, sample) instead of the simple pattern, so that no two tiles of
  // a picture look alike.
  bool variedSamples = false;
  std::uint32_t seed = 0;  // another seed, another varied picture
};
std::vector<std::uint8_t> MakePng(int width, int height, int colorType, int bitDepth,
                                  const PngOptions& options);

// The chunks of a PNG file after its signature, for damaging files in precise places.
struct PngChunk {
  std::string type;
  std::vector<std::uint8_t> data;
};
std::vector<PngChunk> SplitPngChunks(const std::vector<std::uint8_t>& png);
// The signature and the chunks, each with its correct CRC.
std::vector<std::uint8_t> JoinPngChunks(const std::vector<PngChunk>& chunks);

// A PNG signature and an IHDR chunk (with a correct CRC) declaring the given size, and nothing
// after it.
std::vector<std::uint8_t> MakePngHeaderOnly(std::uint32_t width, std::uint32_t height,
                                            int colorType, int bitDepth);

}  // namespace advrun::testing
