#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/font/font_library.h"
#include "platform/font/unicode.h"

namespace advrun::font {
namespace {

TEST(FontLibraryTest, GameFaceNamesFindTheirMetricTwins) {
  struct Case {
    const char* gameName;
    const char* family;
  } cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"},
      {"ＭＳ Ｐゴシック", "IPAPGothic"},
      {"Arial", "Liberation Sans"},
      // A face nobody has still gets the Japanese gothic face rather than nothing.
      {"No Such Face At All", "IPAGothic"},
  };
  for (const auto& c : cases) {
    auto source = FontLibrary::Instance().Locate(c.gameName, false, false);
    ASSERT_TRUE(source.has_value()) << c.gameName;
    EXPECT_EQ(source->family, c.family) << c.gameName;
    EXPECT_FALSE(source->file.empty());
  }
}

TEST(FontFaceTest, CellHeightSplitsIntoAscentAndDescent) {
  for (const char* name : {"ＭＳ ゴシック", "Arial"}) {
    auto face = FontLibrary::Instance().Open({name, 24, false, false});
    ASSERT_TRUE(face) << name;
    const FaceMetrics& m = face->Metrics();
    EXPECT_EQ(m.ascent + m.descent, 24) << name;
    EXPECT_EQ(m.height, 24);
  }
  // The gothic face puts 21 of its 24 pixels above the baseline, as the game's layout assumes.
  auto gothic = FontLibrary::Instance().Open({"ＭＳ ゴシック", 24, false, false});
  EXPECT_EQ(gothic->Metrics().ascent, 21);
}

TEST(FontFaceTest, Gray17GlyphHasPaddedRowsAndSeventeenLevels) {
  auto face = FontLibrary::Instance().Open({"ＭＳ ゴシック", 24, false, false});
  ASSERT_TRUE(face);
  GlyphBitmap glyph;
  ASSERT_TRUE(face->RasterGray17(U'あ', &glyph));
  EXPECT_GT(glyph.blackBoxX, 12);
  EXPECT_GT(glyph.blackBoxY, 12);
  EXPECT_LE(glyph.blackBoxX, 24);
  EXPECT_EQ(glyph.pitch % 4, 0);
  EXPECT_GE(glyph.pitch, glyph.blackBoxX);
  EXPECT_EQ(glyph.levels.size(), static_cast<size_t>(glyph.pitch * glyph.blackBoxY));
  // Fully covered stroke pixels reach 16 and partial edges lie between.
  int maxLevel = *std::max_element(glyph.levels.begin(), glyph.levels.end());
  EXPECT_EQ(maxLevel, 16);
  bool partial = std::any_of(glyph.levels.begin(), glyph.levels.end(),
                             [](std::uint8_t v) { return v > 0 && v < 16; });
  EXPECT_TRUE(partial);
  // The glyph sits inside the 24-pixel cell above and below the baseline.
  EXPECT_LE(glyph.originY, face->Metrics().ascent);
  EXPECT_GE(glyph.originY - glyph.blackBoxY, -face->Metrics().descent);
  EXPECT_EQ(glyph.advanceX, 24);  // full-width in a fixed-pitch face
  // Padding columns stay empty.
  for (int row = 0; row < glyph.blackBoxY; ++row) {
    for (int col = glyph.blackBoxX; col < glyph.pitch; ++col) EXPECT_EQ(glyph.Level(col, row), 0);
  }
}

TEST(FontFaceTest, MissingGlyphIsEmpty) {
  auto face = FontLibrary::Instance().Open({"Arial", 24, false, false});
  ASSERT_TRUE(face);
  GlyphBitmap glyph;
  EXPECT_FALSE(face->RasterGray17(0x10FFFD, &glyph));  // private-use plane
  EXPECT_TRUE(glyph.Empty());
}

TEST(FontFaceTest, SyntheticBoldInksMoreThanRegular) {
  auto regular = FontLibrary::Instance().Open({"ＭＳ ゴシック", 24, false, false});
  auto bold = FontLibrary::Instance().Open({"ＭＳ ゴシック", 24, true, false});
  ASSERT_TRUE(regular && bold);
  ASSERT_NE(regular.get(), bold.get());
  auto ink = [](const GlyphBitmap& g) {
    int sum = 0;
    for (auto v : g.levels) sum += v;
    return sum;
  };
  EXPECT_GT(ink(bold->Raster256(U'漢')), ink(regular->Raster256(U'漢')) * 11 / 10);
}

TEST(UnicodeTest, Cp932CodesBecomeCodePoints) {
  EXPECT_EQ(Cp932CodeToCodePoint('A'), U'A');
  EXPECT_EQ(Cp932CodeToCodePoint(0x82A0), U'あ');
  EXPECT_EQ(Cp932CodeToCodePoint(0x8740), U'①');
  EXPECT_EQ(Cp932CodeToCodePoint(0x8140), U'　');
  // No CP932 character: a lead byte with an impossible trail, a single byte with a zero.
  EXPECT_EQ(Cp932CodeToCodePoint(0x8100), 0u);
  EXPECT_EQ(Cp932CodeToCodePoint(0x7E00), 0u);
  EXPECT_EQ(DecodeUtf8("a\xE3\x81\x82\xFF"), (std::u32string{U'a', U'あ', 0xFFFD}));
}

}  // namespace
}  // namespace advrun::font
