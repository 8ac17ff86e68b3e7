/*
 * Tests RasterGlyph, which writes one character into a 16-bit buffer with the coverage in the top
 * nibble, and GlyphCharacterCode, which turns the character's bytes into a code. The fixture loads
 * the default GlyphFace, and Raster draws into a 32 x 32 cell pre-filled with kBase, so any value
 * that is not kBase is ink. The tests check the codes, placement by ascent and glyph origin, blank
 * spaces, the special-bitmap override and clipping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "graphics/glyph_label_raster.h"
#include "graphics/special_glyphs.h"
#include "platform/core/text/encoding.h"
#include "platform/font/font_face.h"

namespace advrun {
namespace {

constexpr std::uint16_t kBase = 0x0FFF;  // white, alpha 0: the label's colour after creation

class GlyphRasterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(face_.CreateDefault()); }
  std::vector<std::uint16_t> Raster(const std::string& character, int x = 0, int y = 0,
                                    const SpecialGlyphs* special = nullptr,
                                    bool* wasSpecial = nullptr) {
    std::vector<std::uint16_t> cell(32 * 32, kBase);
    RasterGlyph({cell.data(), 32, 32}, character, x, y, kBase, face_, special, wasSpecial);
    return cell;
  }
  GlyphFace face_;
};

TEST_F(GlyphRasterTest, CharacterCodes) {
  EXPECT_EQ(GlyphCharacterCode("A"), 'A');
  EXPECT_EQ(GlyphCharacterCode(Sjis("あ")), 0x82A0);
  EXPECT_EQ(GlyphCharacterCode("~"), 0x7E00);  // above 125: taken as a double-byte code
  // A lone control byte also lands in the high byte, like the double-byte codes.
  EXPECT_EQ(GlyphCharacterCode("\x1F"), 0x1F00);
}

TEST_F(GlyphRasterTest, CoverageBecomesTheAlphaNibbleAtTheFontsPlace) {
  font::GlyphBitmap glyph;
  ASSERT_TRUE(face_.Face()->RasterGray17(U'あ', &glyph));
  ASSERT_EQ(face_.Ascent(), 21);
  for (auto [dx, dy] : {std::pair{0, 0}, std::pair{3, 5}}) {
    std::vector<std::uint16_t> cell = Raster(Sjis("あ"), dx, dy);
    // The baseline sits ascent rows below the cell top, and originY is how far the bitmap rises
    // above it: if originY were 18 with dy 5, the bitmap would start at row 5 + 21 - 18 = 8.
    int top = dy + 21 - glyph.originY;
    int left = dx + glyph.originX;
    bool sawFull = false;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        int j = y - top, k = x - left;
        // Pixels outside the glyph's black box expect level 0, so they must keep kBase untouched.
        int level = (j >= 0 && k >= 0 && j < glyph.blackBoxY && k < glyph.blackBoxX)
                        ? glyph.Level(k, j)
                        : 0;
        // Level 16 (full coverage) is kept to the 4-bit nibble: 15.
        std::uint16_t expected = static_cast<std::uint16_t>(kBase + std::min(level, 15) * 0x1000);
        ASSERT_EQ(cell[y * 32 + x], expected) << x << "," << y;
        sawFull |= level == 16;
      }
    }
    // Makes sure the clamp from 16 to 15 was actually exercised by at least one pixel.
    EXPECT_TRUE(sawFull);
  }
}

TEST_F(GlyphRasterTest, SpacesLeaveTheCellEmpty) {
  for (const std::string& space : {Sjis("　"), std::string(" ")}) {
    std::vector<std::uint16_t> cell = Raster(space);
    EXPECT_TRUE(std::all_of(cell.begin(), cell.end(), [](auto v) { return v == kBase; }));
  }
}

TEST_F(GlyphRasterTest, CircledNumbersComeFromTheSpecialBitmap) {
  // A bitmap in which cell i holds the value i + 1 on its diagonal and 0 elsewhere.
  std::vector<std::uint8_t> values(128 * 128, 0);
  for (int index = 0; index < 16; ++index) {
    for (int d = 0; d < 32; ++d) {
      // Cells are 32 x 32 in a 4 x 4 grid: index 5 puts its diagonal at rows and columns 32 to 63,
      // and index 2 at rows 0 to 31, columns 64 to 95.
      values[((index / 4) * 32 + d) * 128 + (index % 4) * 32 + d] =
          static_cast<std::uint8_t>(index + 1);
    }
  }
  auto file =
      SpecialGlyphs::Encode(std::span<const std::uint8_t, 128 * 128>(values.data(), 128 * 128));
  SpecialGlyphs special;
  ASSERT_TRUE(special.LoadFromBytes(file));

  bool wasSpecial = false;
  std::vector<std::uint16_t> cell = Raster("\x87\x42", 0, 0, &special, &wasSpecial);  // circled 3
  EXPECT_TRUE(wasSpecial);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The value 3 is cell index 2's mark (index + 1), added as the alpha nibble, so only the
      // diagonal gains coverage.
      EXPECT_EQ(cell[y * 32 + x], x == y ? kBase + 3 * 0x1000 : kBase) << x << "," << y;
    }
  }
  // Without the bitmap the font's own circled number is drawn.
  cell = Raster("\x87\x42", 0, 0, nullptr, &wasSpecial);
  EXPECT_FALSE(wasSpecial);
  EXPECT_TRUE(std::any_of(cell.begin(), cell.end(), [](auto v) { return v != kBase; }));
  // (5, 5) is on the diagonal where the special bitmap would have put 3, so a different value
  // shows the font drew it.
  EXPECT_NE(cell[5 * 32 + 5], kBase + 3 * 0x1000);
}

TEST_F(GlyphRasterTest, GlyphsReachingPastTheBufferAreClipped) {
  std::vector<std::uint16_t> small(8 * 8, kBase);
  // Must not write outside the 8 x 8 buffer (AddressSanitizer builds check this).
  RasterGlyph({small.data(), 8, 8}, Sjis("漢"), -4, -10, kBase, face_, nullptr);
  EXPECT_TRUE(std::any_of(small.begin(), small.end(), [](auto v) { return v != kBase; }));
  // A code that is no CP932 character gives an empty glyph.
  std::vector<std::uint16_t> cell = Raster("~");
  EXPECT_TRUE(std::all_of(cell.begin(), cell.end(), [](auto v) { return v == kBase; }));
}

}  // namespace
}  // namespace advrun
