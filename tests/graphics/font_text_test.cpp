#include <gtest/gtest.h>

#include <cstdlib>

#include "font_soft_frame.h"
#include "graphics/text_font.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

class TextFontTest : public FontSoftFrameTest {
 protected:
  void SetUp() override {
    FontSoftFrameTest::SetUp();
    // The fixed-pitch gothic face keeps the expected positions simple: 24 pixels a character.
    ASSERT_TRUE(font_.Create(context_, 24, false, false, Sjis("ＭＳ ゴシック")));
  }
  void TearDown() override { font_.Release(); }
  CTextFont font_;
};

TEST_F(TextFontTest, AlignmentAndCentring) {
  const Rect rect{100, 100, 400, 200};
  const std::string text = Sjis("あいう");  // 72 pixels wide, 24 high
  struct Case {
    unsigned format;
    int centreX;  // where the ink's centre should fall, within a few pixels
    int centreY;
  } cases[] = {
      {DT_LEFT | DT_TOP, 100 + 36, 100 + 12},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 250, 150},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 400 - 36, 200 - 12},
  };
  for (const auto& c : cases) {
    ClearFrame();
    EXPECT_EQ(font_.DrawText(text, rect, c.format, 0xFFFFFFFF), 24);
    auto box = Inked();
    ASSERT_GE(box[2], 0) << c.format;
    EXPECT_NEAR((box[0] + box[2]) / 2, c.centreX, 4) << c.format;
    EXPECT_NEAR((box[1] + box[3]) / 2, c.centreY, 4) << c.format;
    EXPECT_GE(box[0], rect.left);
    EXPECT_LT(box[2], rect.right);
  }
}

TEST_F(TextFontTest, WordBreakWrapsAndClippingHoldsToTheRectangle) {
  const std::string text = Sjis("あいうえおかきくけこ");  // 240 pixels on one line
  EXPECT_EQ(font_.DrawText(text, {0, 0, 100, 300}, DT_WORDBREAK, 0xFFFFFFFF), 72);
  auto wrapped = Inked();
  EXPECT_LT(wrapped[2], 100);
  EXPECT_GT(wrapped[3], 48);  // three lines

  ClearFrame();
  EXPECT_EQ(font_.DrawText(text, {0, 0, 100, 300}, DT_SINGLELINE, 0xFFFFFFFF), 24);
  auto clipped = Inked();
  EXPECT_LT(clipped[2], 100);  // clipped at the right edge
  EXPECT_LT(clipped[3], 24);

  ClearFrame();
  font_.DrawText(text, {0, 0, 100, 300}, DT_SINGLELINE | DT_NOCLIP, 0xFFFFFFFF);
  EXPECT_GT(Inked()[2], 200);  // runs past the rectangle
}

TEST_F(TextFontTest, ColourIsAppliedWhenDrawingAndTextIsRasterisedOnce) {
  const std::string text = Sjis("設定");
  const Rect rect{10, 10, 300, 60};
  font_.DrawText(text, rect, DT_LEFT, 0xFFFF0000);
  auto box = Inked();
  // Some pixel is fully covered: exactly the colour.
  bool solid = false;
  for (int y = box[1]; y <= box[3]; ++y) {
    for (int x = box[0]; x <= box[2]; ++x) solid |= Pixel(x, y) == 0xFFFF0000;
  }
  EXPECT_TRUE(solid);
  for (int y = box[1]; y <= box[3]; ++y) {
    for (int x = box[0]; x <= box[2]; ++x) EXPECT_EQ(Pixel(x, y) & 0xFFFF, 0u);
  }

  // Drawn again in another colour and at half alpha over black: no new rasterisation.
  ClearFrame();
  for (int frame = 0; frame < 10; ++frame) font_.DrawText(text, rect, DT_LEFT, 0x800000FF);
  EXPECT_EQ(font_.Rasterisations(), 1u);
  ClearFrame();
  font_.DrawText(text, rect, DT_LEFT, 0x800000FF);
  Snapshot();
  int brightest = 0;
  for (int y = box[1]; y <= box[3]; ++y) {
    for (int x = box[0]; x <= box[2]; ++x) {
      std::uint32_t p = Pixel(x, y);
      EXPECT_EQ(p & 0xFFFF00, 0u);
      brightest = std::max(brightest, static_cast<int>(p & 0xFF));
    }
  }
  EXPECT_NEAR(brightest, 128, 1);

  // Another text or rectangle is a new entry.
  font_.DrawText(text, {10, 20, 300, 60}, DT_LEFT, 0xFFFFFFFF);
  EXPECT_EQ(font_.Rasterisations(), 2u);
}

TEST_F(TextFontTest, CacheIsBounded) {
  for (int i = 0; i < 300; ++i) {
    font_.DrawText("page " + std::to_string(i), {0, 0, 200, 40}, DT_LEFT, 0xFFFFFFFF);
  }
  EXPECT_LE(font_.CachedTexts(), CTextFont::kMaxCachedTexts);
  EXPECT_GT(font_.CachedTexts(), 0u);
  // The most recent text is still cached; the first one was evicted and comes back on demand.
  std::uint64_t before = font_.Rasterisations();
  font_.DrawText("page 299", {0, 0, 200, 40}, DT_LEFT, 0xFFFFFFFF);
  EXPECT_EQ(font_.Rasterisations(), before);
  font_.DrawText("page 0", {0, 0, 200, 40}, DT_LEFT, 0xFFFFFFFF);
  EXPECT_EQ(font_.Rasterisations(), before + 1);
  font_.Release();
  EXPECT_EQ(font_.CachedTexts(), 0u);
  EXPECT_EQ(font_.DrawText("x", {0, 0, 10, 10}, DT_LEFT, 0xFFFFFFFF), 0);  // no font: nothing
}

TEST_F(TextFontTest, ProportionalAndLatinFacesAndBold) {
  CTextFont arial;
  ASSERT_TRUE(arial.Create(context_, 16, false, false, "Arial"));
  CTextFont arialBold;
  ASSERT_TRUE(arialBold.Create(context_, 16, false, true, "Arial"));
  Rect narrow = arial.CalcRect("Settings", {0, 0, 300, 40}, DT_LEFT);
  Rect bold = arialBold.CalcRect("Settings", {0, 0, 300, 40}, DT_LEFT);
  EXPECT_EQ(narrow.Height(), 16);
  EXPECT_GT(narrow.Width(), 15);
  EXPECT_GT(bold.Width(), narrow.Width());
  // Japanese in the Latin face still shows (the fallback face supplies it).
  arial.DrawText(Sjis("はい"), {0, 0, 300, 40}, DT_LEFT, 0xFFFFFFFF);
  EXPECT_GE(Inked()[2], 10);
  arial.Release();
  arialBold.Release();
}

}  // namespace
}  // namespace advrun
