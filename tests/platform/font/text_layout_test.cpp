#include "platform/font/text_layout.h"

#include <gtest/gtest.h>

#include <vector>

namespace advrun::font {
namespace {

// The fixed-pitch gothic face: full-width characters advance 24 pixels, ASCII 12, so positions
// can be written down exactly.
class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    faces_ = OpenFaceChain("ＭＳ ゴシック", 24, false, false);
    ASSERT_TRUE(faces_.primary);
  }
  TextLayout Layout(std::u32string_view text, Rect rect, unsigned format) {
    return LayoutText(faces_, text, rect, format);
  }
  FaceChain faces_;
};

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInTheRectangle) {
  struct Case {
    unsigned format;
    int firstPenX;
    int baseline;
  } cases[] = {
      {kTextLeft | kTextTop, 10, 20 + 21},
      {kTextCenter, 10 + (200 - 72) / 2, 20 + 21},
      {kTextRight, 210 - 72, 20 + 21},
      {kTextVCenter | kTextSingleLine, 10, 20 + (50 - 24) / 2 + 21},
      {kTextBottom | kTextSingleLine, 10, 70 - 24 + 21},
      {kTextCenter | kTextVCenter | kTextSingleLine, 10 + 64, 20 + 13 + 21},
  };
  for (const auto& c : cases) {
    TextLayout layout = Layout(U"あいう", {10, 20, 210, 70}, c.format);
    ASSERT_EQ(layout.glyphs.size(), 3u) << c.format;
    EXPECT_EQ(layout.glyphs[0].penX, c.firstPenX) << c.format;
    EXPECT_EQ(layout.glyphs[2].penX, c.firstPenX + 48) << c.format;
    EXPECT_EQ(layout.glyphs[0].baselineY, c.baseline) << c.format;
  }
}

TEST_F(TextLayoutTest, LineBreaksAndWordWrap) {
  struct Case {
    std::u32string text;
    int width;
    unsigned format;
    int lines;
  } cases[] = {
      {U"aaaa bbbb cccc", 110, kTextWordBreak, 2},        // "aaaa bbbb" is 108 wide
      {U"aaaa bbbb cccc", 110, 0, 1},                     // no wrap without the flag
      {U"あいうえおかきくけこ", 100, kTextWordBreak, 3},  // 4 + 4 + 2 full-width characters
      {U"abcdefghij", 50, kTextWordBreak, 3},             // an overlong word is cut: 4 + 4 + 2
      {U"a\nb\r\nc", 300, 0, 3},
      {U"a\nb\r\nc", 300, kTextSingleLine | kTextWordBreak, 1},
      {U"", 300, 0, 1},
  };
  for (const auto& c : cases) {
    TextLayout layout = Layout(c.text, {0, 0, c.width, 200}, c.format);
    EXPECT_EQ(layout.lineCount, c.lines) << c.width << " " << c.format;
    EXPECT_EQ(layout.extent.Height(), 24 * c.lines);
  }
  // The wrapped line starts at the left edge, one line lower, without the blank of the break.
  TextLayout wrapped = Layout(U"aaaa bbbb cccc", {0, 0, 110, 200}, kTextWordBreak | kTextCenter);
  ASSERT_EQ(wrapped.glyphs.size(), 12u);
  EXPECT_EQ(wrapped.glyphs[0].penX, (110 - 108) / 2);
  EXPECT_EQ(wrapped.glyphs[8].penX, (110 - 48) / 2);
  EXPECT_EQ(wrapped.glyphs[8].baselineY, 21 + 24);
}

TEST_F(TextLayoutTest, DrawingBlendsTheColourAndClipsToTheRectangle) {
  std::vector<std::uint32_t> pixels(64 * 32, 0);
  ArgbSurface surface{pixels.data(), 64, 32, 64};
  auto inkedColumns = [&](int from, int to) {
    int count = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = from; x < to; ++x) count += (pixels[y * 64 + x] >> 24) != 0;
    }
    return count;
  };
  // Clipped to a rectangle 10 pixels wide: nothing lands right of it.
  DrawTextToSurface(faces_, U"あ", {0, 0, 10, 32}, 0, 0xFF204080, surface);
  EXPECT_GT(inkedColumns(0, 10), 0);
  EXPECT_EQ(inkedColumns(10, 64), 0);
  // Unclipped, the whole glyph appears.
  std::fill(pixels.begin(), pixels.end(), 0);
  DrawTextToSurface(faces_, U"あ", {0, 0, 10, 32}, kTextNoClip, 0xFF204080, surface);
  EXPECT_GT(inkedColumns(10, 64), 0);
  // Fully covered pixels take the colour exactly; coverage only ever lowers the alpha.
  bool fullPixel = false;
  for (std::uint32_t p : pixels) {
    if (p == 0) continue;
    EXPECT_EQ(p & 0xFFFFFF, 0x204080u);
    fullPixel |= (p >> 24) == 0xFF;
  }
  EXPECT_TRUE(fullPixel);
  // The colour's own alpha scales the coverage.
  std::fill(pixels.begin(), pixels.end(), 0);
  DrawTextToSurface(faces_, U"あ", {0, 0, 64, 32}, 0, 0x80FFFFFF, surface);
  for (std::uint32_t p : pixels) EXPECT_LE(p >> 24, 0x80u);
}

TEST_F(TextLayoutTest, JapaneseInALatinFaceUsesTheFallback) {
  FaceChain arial = OpenFaceChain("Arial", 24, false, false);
  ASSERT_TRUE(arial.primary);
  TextLayout layout = LayoutText(arial, U"Aあ", {0, 0, 200, 40}, 0);
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_EQ(layout.glyphs[0].face, arial.primary.get());
  EXPECT_NE(layout.glyphs[1].face, arial.primary.get());
}

}  // namespace
}  // namespace advrun::font
