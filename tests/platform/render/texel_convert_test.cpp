/*
 * Checks ConvertToArgb8888 in two ways. Single texels of each source format must widen to the
 * expected 32-bit ARGB value, with narrow channels stretched to 0..255 and alpha set to full where
 * the format has none. A two-row XRGB image must then get full alpha in every copied texel while
 * the destination padding past the row width stays as it was.
 */
#include "platform/render/texel_convert.h"

#include <gtest/gtest.h>

namespace advrun::render {
namespace {

TEST(TexelConvert, EveryFormatWidensToArgb) {
  struct Case {
    TextureFormat format;
    std::uint32_t input;
    std::uint32_t expected;
  } cases[] = {
      {TextureFormat::kArgb8888, 0x12345678, 0x12345678},
      {TextureFormat::kXrgb8888, 0x00345678, 0xFF345678},
      {TextureFormat::kArgb4444, 0xF80F, 0xFF8800FF},
      {TextureFormat::kArgb4444, 0x0FFF, 0x00FFFFFF},
      {TextureFormat::kRgb565, 0xF800, 0xFFFF0000},
      {TextureFormat::kRgb565, 0x07E0, 0xFF00FF00},
      {TextureFormat::kRgb565, 0x0010, 0xFF000084},  // 16 * 255 / 31 = 131.6
      {TextureFormat::kArgb1555, 0x801F, 0xFF0000FF},
      {TextureFormat::kArgb1555, 0x7C00, 0x00FF0000},
  };
  for (const Case& c : cases) {
    std::uint32_t out = 0;
    // The arguments are one texel wide and one row high; the source pitch is given in bytes (4)
    // and the destination pitch in texels (1). Example for kArgb4444 0xF80F: each nibble is
    // repeated, so F, 8, 0, F become FF, 88, 00, FF.
    ConvertToArgb8888(c.format, &c.input, 1, 1, 4, &out, 1);
    EXPECT_EQ(out, c.expected) << std::hex << c.input;
  }
}

// Wide rows go through the four-at-a-time copy and its tail; rows keep their own pitches.
TEST(TexelConvert, OpaqueRowsOfAnyWidthGetFullAlphaWithinTheirPitch) {
  constexpr int kWidth = 7, kSrcPitch = 8, kDstPitch = 9;
  std::uint32_t src[2 * kSrcPitch];
  // Texel i is i times 0x00010203, so with i below 16 the top byte is always 0, e.g. i = 15 gives
  // 0x000F1E2D; any alpha in the output must come from the conversion.
  for (int i = 0; i < 2 * kSrcPitch; ++i) src[i] = 0x00010203u * static_cast<std::uint32_t>(i);
  std::uint32_t dst[2 * kDstPitch];
  // A sentinel fill: columns 7 and 8 of each destination row lie past kWidth and must still hold
  // it afterwards.
  for (std::uint32_t& d : dst) d = 0xDEADBEEFu;
  ConvertToArgb8888(TextureFormat::kXrgb8888, src, kWidth, 2, kSrcPitch * 4, dst, kDstPitch);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < kDstPitch; ++x) {
      const std::uint32_t want = x < kWidth ? (src[y * kSrcPitch + x] | 0xFF000000u) : 0xDEADBEEFu;
      EXPECT_EQ(dst[y * kDstPitch + x], want) << "row " << y << " column " << x;
    }
  }
}

}  // namespace
}  // namespace advrun::render
