#include "graphics/glyph_label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "font_soft_frame.h"
#include "graphics/special_glyphs.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

class GlyphLabelTest : public FontSoftFrameTest {
 protected:
  void SetUp() override {
    FontSoftFrameTest::SetUp();
    ASSERT_TRUE(label_.Init(context_));
  }
  void TearDown() override { label_.Release(); }
  // Cell `index` of the label's page, 32 x 32 values.
  std::vector<std::uint16_t> PageCell(int index) {
    std::vector<std::uint16_t> cell;
    const std::uint16_t* page = label_.page.GetPixels();
    int left = (index % 8) * 32, top = (index / 8) * 32;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) cell.push_back(page[(top + y) * 256 + left + x]);
    }
    return cell;
  }
  std::vector<std::uint16_t> Glyph(const std::string& character) {
    std::vector<std::uint16_t> cell(32 * 32, CGlyphLabel::kDefaultGlyphColor);
    label_.RasterGlyph(cell.data(), character, 0, 0);
    return cell;
  }
  static bool Empty(const std::vector<std::uint16_t>& cell) {
    return std::all_of(cell.begin(), cell.end(),
                       [](auto v) { return v == CGlyphLabel::kDefaultGlyphColor; });
  }
  CGlyphLabel label_;
};

TEST_F(GlyphLabelTest, AcceptsUpTo63Characters) {
  std::string text;
  for (int i = 0; i < 63; ++i) text += Sjis("あ");
  EXPECT_EQ(label_.SetText(text), 0);
  EXPECT_EQ(label_.CharCount(), 63);
  EXPECT_EQ(label_.GetWidth(), 63 * 28);
  EXPECT_EQ(label_.SetText(text + "x"), -1);
  EXPECT_EQ(label_.CharCount(), -1);
  // A refused label draws nothing.
  label_.Render();
  label_.SetColor(0xFFFFFF);
  label_.Draw(context_);
  EXPECT_LT(Inked()[2], 0);
}

TEST_F(GlyphLabelTest, CellsHoldTheGlyphsInOrderAndSpacesStayEmpty) {
  // Half-width katakana count as nothing in the character count but take a place when the
  // characters are fetched: the last character of this text is never rendered.
  std::string text = "\xB1" + Sjis("あ　") + " " + Sjis("い") + Sjis("う");
  ASSERT_EQ(label_.SetText(text), 0);
  EXPECT_EQ(label_.CharCount(), 5);
  label_.Render();
  EXPECT_TRUE(Empty(PageCell(0)));  // the half-width katakana: no glyph for its code
  EXPECT_EQ(PageCell(1), Glyph(Sjis("あ")));
  EXPECT_FALSE(Empty(PageCell(1)));
  EXPECT_TRUE(Empty(PageCell(2)));  // full-width space
  EXPECT_TRUE(Empty(PageCell(3)));  // ASCII space
  EXPECT_EQ(PageCell(4), Glyph(Sjis("い")));
  EXPECT_TRUE(Empty(PageCell(5)));  // "う" is beyond the count
}

TEST_F(GlyphLabelTest, ACutShortTextLeavesNoOldGlyphs) {
  label_.SetText(Sjis("あいう"));
  label_.Render();
  ASSERT_FALSE(Empty(PageCell(2)));
  label_.SetText(Sjis("か") + "\x01" + Sjis("き"));  // a control byte ends the label
  label_.Render();
  EXPECT_EQ(PageCell(0), Glyph(Sjis("か")));
  EXPECT_TRUE(Empty(PageCell(1)));
  EXPECT_TRUE(Empty(PageCell(2)));
}

TEST_F(GlyphLabelTest, CircledNumbersUseTheSpecialBitmap) {
  std::vector<std::uint8_t> values(128 * 128, 0);
  for (int y = 0; y < 32; ++y) values[y * 128 + 32 + 7] = 9;  // cell 1 (circled 2): column 7
  auto file =
      SpecialGlyphs::Encode(std::span<const std::uint8_t, 128 * 128>(values.data(), 128 * 128));
  SpecialGlyphs special;
  ASSERT_TRUE(special.LoadFromBytes(file));
  label_.SetSpecialGlyphs(&special);
  label_.SetText(Sjis("②"));
  label_.Render();
  std::vector<std::uint16_t> cell = PageCell(0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      EXPECT_EQ(cell[y * 32 + x], x == 7 ? 0x9FFF : 0x0FFF) << x << "," << y;
    }
  }
}

// The label on the CPU renderer: each cell lands 28 pixels after the previous one and every
// coverage nibble n shows as n x 17 of the label colour over black.
TEST_F(GlyphLabelTest, DrawsCoverageLevelsOnTheFrame) {
  label_.SetText(Sjis("あい"));
  label_.Render();
  label_.SetPosition(100, 200);
  label_.SetColor(0xFFFFFF);
  label_.SetAlpha(255);
  label_.Draw(context_);
  Snapshot();
  std::vector<std::uint16_t> cells[2] = {PageCell(0), PageCell(1)};
  int levelsSeen[16] = {};
  for (int c = 0; c < 2; ++c) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        int nibble = cells[c][y * 32 + x] >> 12;
        std::uint32_t pixel = Pixel(100 + 28 * c + x, 200 + y);
        if (c == 0 && x >= 28) continue;  // overlapped by the next cell
        int expected = nibble * 17;
        int got = static_cast<int>(pixel & 0xFF);
        ASSERT_LE(std::abs(got - expected), 1) << c << ":" << x << "," << y;
        ASSERT_EQ(pixel & 0xFF, (pixel >> 8) & 0xFF);  // white text: grey on black
        ++levelsSeen[nibble];
      }
    }
  }
  EXPECT_GT(levelsSeen[15], 20);  // solid strokes
  int partialLevels = 0;
  for (int n = 1; n < 15; ++n) partialLevels += levelsSeen[n] > 0;
  EXPECT_GE(partialLevels, 8);  // antialiased edges use many of the levels
  // Nothing outside the two cells.
  auto box = Inked();
  EXPECT_GE(box[0], 100);
  EXPECT_GE(box[1], 200);
  EXPECT_LT(box[2], 100 + 28 + 32);
  EXPECT_LT(box[3], 200 + 32);
}

TEST_F(GlyphLabelTest, LabelColourAndAlphaTintTheGlyphs) {
  label_.SetText(Sjis("あ"));
  label_.Render();
  label_.SetColor(0xFF0000);
  label_.SetAlpha(128);
  label_.Draw(context_);
  Snapshot();
  std::vector<std::uint16_t> cell = PageCell(0);
  auto solid = std::find_if(cell.begin(), cell.end(), [](auto v) { return (v >> 12) == 15; });
  ASSERT_NE(solid, cell.end());
  int index = static_cast<int>(solid - cell.begin());
  std::uint32_t pixel = Pixel(index % 32, index / 32);
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 128, 1);
  EXPECT_EQ(pixel & 0xFFFF, 0u);
}

}  // namespace
}  // namespace advrun
