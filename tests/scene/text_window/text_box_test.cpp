#include "scene/text_window/text_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/png_writer.h"
#include "graphics/special_glyphs.h"
#include "platform/core/text/encoding.h"
#include "platform/render/renderer.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

constexpr std::uint32_t kBg1 = 0xFF204080;  // window columns 0-511
constexpr std::uint32_t kBg2 = 0xFF60A020;  // window columns 512-799
constexpr std::uint32_t kNameBg = 0xFF802060;
constexpr std::uint32_t kMarker = 0xFFFF0000;

std::vector<std::uint8_t> Png(int w, int h, const std::function<std::uint32_t(int, int)>& color) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) argb[static_cast<std::size_t>(y) * w + x] = color(x, y);
  }
  return EncodePngArgb(w, h, argb.data(), true);
}

// A package with the three window pictures: plain colours, the name block of bg2 in its own
// colour, and marker frames as opaque squares in the table.
// The special-glyph bitmap of the tests: circled 1 (0x8740) is a solid 8 x 8 block at (4, 8)-(12,
// 16) of its cell, every other cell is empty.
constexpr int kBlockLeft = 4;
constexpr int kBlockTop = 8;
constexpr int kBlockSide = 8;

std::vector<std::uint8_t> BlockGlyphsFile() {
  std::vector<std::uint8_t> values(SpecialGlyphs::kSide * SpecialGlyphs::kSide, 0);
  for (int y = kBlockTop; y < kBlockTop + kBlockSide; ++y) {
    for (int x = kBlockLeft; x < kBlockLeft + kBlockSide; ++x)
      values[y * SpecialGlyphs::kSide + x] = 15;
  }
  auto file = SpecialGlyphs::Encode(
      std::span<const std::uint8_t, SpecialGlyphs::kSide * SpecialGlyphs::kSide>(values.data(),
                                                                                 values.size()));
  return {file.begin(), file.end()};
}

std::string WriteWindowPackage(const std::filesystem::path& dir, bool withPictures) {
  std::vector<PackSource> entries;
  entries.push_back({"textbox\\blocks.bmp", BlockGlyphsFile()});
  if (withPictures) {
    entries.push_back({"textbox\\textbox_bg1.png", Png(256, 256, [](int, int) { return kBg1; })});
    entries.push_back({"textbox\\textbox_bg2.png", Png(256, 256, [](int x, int y) {
                         return (x >= 32 && y >= 128 && y < 176) ? kNameBg : kBg2;
                       })});
    entries.push_back({"textbox\\text_table1.png", Png(256, 256, [](int x, int y) {
                         const int cell = (y / 32) * 8 + x / 32;
                         return (cell >= 26 && cell < 40) ? kMarker : 0u;
                       })});
  }
  entries.push_back({"SCP\\dummy.scp", {'x'}});
  const std::string path = (dir / (withPictures ? "window.pkd" : "empty.pkd")).string();
  EXPECT_TRUE(WritePackage(path, entries));
  return path;
}

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("advrun_textbox_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    renderer_ = render::CreateSoftRenderer();
    context_.SetRenderer(renderer_.get());
  }
  void TearDown() override {
    box_.Release();
    std::filesystem::remove_all(dir_);
  }
  void Create(bool withPictures = true) {
    ASSERT_TRUE(package_.Open(WriteWindowPackage(dir_, withPictures)));
    box_.Create(context_, &package_);
    box_.SetPosition(0, 444);
  }
  void DrawFrame(int dt = 16) {
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
    box_.Draw(dt);
    renderer_->EndFrame();
    renderer_->ReadFrame(frame_);
  }
  std::uint32_t Pixel(int x, int y) const {
    return frame_[static_cast<std::size_t>(y) * render::kFrameWidth + x];
  }
  // Brightest green channel in a rectangle (glyphs are white, the window is not).
  int MaxGreen(int x0, int y0, int x1, int y1) const {
    int best = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        best = std::max(best, static_cast<int>((Pixel(x, y) >> 8) & 0xFF));
    }
    return best;
  }

  std::filesystem::path dir_;
  std::unique_ptr<render::Renderer> renderer_;
  GraphicsContext context_;
  CPackFile package_;
  CTEXTBOX box_;
  std::vector<std::uint32_t> frame_;
};

// Window colour c drawn at alpha 204 over black, channel by channel.
std::uint32_t OverBlack(std::uint32_t c, int alpha) {
  auto ch = [&](int shift) { return ((((c >> shift) & 0xFF) * alpha + 127) / 255) << shift; };
  return 0xFF000000 | ch(16) | ch(8) | ch(0);
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d < -2 || d > 2) return false;
  }
  return true;
}

TEST_F(TextBoxTest, DrawsWindowTextNameAndMarkerWhereTheyBelong) {
  Create();
  box_.SetTextColor(0x0FFF);
  box_.Advance(-1);
  box_.SetName(Sjis("ユキ"));
  box_.ShowNameWindow(true);
  box_.SetLine(0, Sjis("あいう"));
  box_.SetLine(2, Sjis("え"));
  EXPECT_EQ(box_.Advance(1), 1);
  box_.ShowWaitMarker(true);
  DrawFrame();

  // The window strip: bg1 on the left, bg2 on the right, at (255 / 5) * 4 = 204.
  EXPECT_TRUE(Near(Pixel(10, 570), OverBlack(kBg1, 204)));
  EXPECT_TRUE(Near(Pixel(790, 570), OverBlack(kBg2, 204)));
  EXPECT_TRUE(Near(Pixel(300, 570), OverBlack(kBg1, 204)));  // second strip of bg1
  EXPECT_TRUE(Near(Pixel(600, 570), OverBlack(kBg2, 204)));
  // Name window above the left end, from bg2's name block.
  EXPECT_TRUE(Near(Pixel(200, 400), OverBlack(kNameBg, 204)));
  EXPECT_EQ(Pixel(300, 420), 0xFF000000u);  // nothing beside it
  // White glyphs of line 0 (x 28..100, y 456..488) and line 2 (y 520..552).
  EXPECT_GT(MaxGreen(28, 456, 100, 488), 230);
  EXPECT_GT(MaxGreen(28, 520, 60, 552), 230);
  EXPECT_LT(MaxGreen(28, 488, 100, 520), 230);  // line 1 is empty
  // Name glyphs centred: (7 - 2) * 24 / 2 + 16 = 76 is the first cell's left edge.
  EXPECT_GT(MaxGreen(76, 407, 136, 439), 230);
  EXPECT_LT(MaxGreen(0, 407, 70, 439), 230);
  // The marker after the last glyph: line 2, column 1 -> (64, 444 + 64 + 10).
  EXPECT_EQ(Pixel(64 + 16, 518 + 16), 0xFFFF0000u);
}

// The window draws name glyph i at x = (7 - nameLength) * 24 / 2 + 28 i + 16, y = window y - 37,
// special glyphs included (only text glyphs are raised by 8), with the name length counted as for
// lines: half-width katakana count nothing, so they neither take a cell nor move the centring.
TEST_F(TextBoxTest, NameGlyphsSitWhereThePartPlacesThemSpecialGlyphsIncluded) {
  struct Case {
    const char* name;
    int length;                   // the name length by the line rule
    std::vector<int> blockCells;  // the name cells that hold circled 1
    bool onlyBlocks;              // nothing else in the name is inked
  } cases[] = {
      {"①", 1, {0}, true},           {"ユ①", 2, {1}, false},
      {"ｱｲ①", 1, {0}, true},         {"ｱ①ｲ①", 2, {0, 1}, true},
      {"①ｱﾞｲｳｴｵ①", 2, {0, 1}, true}, {"①①①①①①①", 7, {0, 1, 2, 3, 4, 5, 6}, true},
      {"名前ｶﾀｶﾅ①", 3, {2}, false},
  };
  Create();
  ASSERT_TRUE(box_.LoadSpecialGlyphs("textbox\\blocks.bmp"));
  box_.SetTextColor(0x0FFF);
  box_.SetTextStyle(0);
  box_.ShowNameWindow(true);
  const int nameY = 444 - 37;
  for (const Case& c : cases) {
    box_.Advance(-1);
    box_.SetName(Sjis(c.name));
    EXPECT_EQ(box_.Page().NameLength(), c.length) << c.name;
    DrawFrame();
    int whiteInName = 0;
    for (int y = 444 - 48; y < 444; ++y) {
      for (int x = 0; x < 224; ++x) whiteInName += Pixel(x, y) == 0xFFFFFFFFu;
    }
    for (int cell : c.blockCells) {
      const int x = (7 - c.length) * 24 / 2 + 28 * cell + 16 + kBlockLeft;
      const int y = nameY + kBlockTop;
      for (int j = 0; j < kBlockSide; ++j) {
        for (int k = 0; k < kBlockSide; ++k) {
          ASSERT_EQ(Pixel(x + k, y + j), 0xFFFFFFFFu)
              << c.name << ", cell " << cell << " at " << x + k << "," << y + j;
        }
      }
      for (int k = 0; k < kBlockSide; ++k) {
        EXPECT_NE(Pixel(x + k, y - 1), 0xFFFFFFFFu) << c.name << ", cell " << cell;
        EXPECT_NE(Pixel(x + k, y + kBlockSide), 0xFFFFFFFFu) << c.name << ", cell " << cell;
      }
    }
    if (c.onlyBlocks) {
      EXPECT_EQ(whiteInName, static_cast<int>(c.blockCells.size()) * kBlockSide * kBlockSide)
          << c.name;
    }
  }
  // In a text line the same glyph is raised by 8: line 0 at y 444 + 12 - 8.
  box_.Advance(-1);
  box_.ShowNameWindow(false);
  box_.SetLine(0, Sjis("ｱ①"));
  box_.Advance(1);
  DrawFrame();
  EXPECT_EQ(Pixel(28 + kBlockLeft, 444 + 12 - 8 + kBlockTop), 0xFFFFFFFFu);
  EXPECT_NE(Pixel(28 + kBlockLeft, 444 + 12 - 8 + kBlockTop - 1), 0xFFFFFFFFu);
  EXPECT_NE(Pixel(28 + kBlockLeft, 444 + 12 - 8 + kBlockTop + kBlockSide), 0xFFFFFFFFu);
}

TEST_F(TextBoxTest, GlyphsAreRasterisedOnceWhenTyped) {
  Create();
  box_.Advance(-1);
  box_.SetName(Sjis("ユキ"));
  box_.SetLine(0, Sjis("あいう"));
  box_.Advance(1);
  EXPECT_EQ(box_.GlyphsRasterised(), 5u);
  for (int i = 0; i < 10; ++i) DrawFrame();
  EXPECT_EQ(box_.GlyphsRasterised(), 5u);
}

TEST_F(TextBoxTest, ShadowStylesDarkenAroundTheGlyph) {
  Create();
  box_.SetTextColor(0x0FFF);
  box_.Advance(-1);
  box_.SetLine(0, Sjis("■"));
  box_.Advance(1);
  // The square glyph covers most of its cell; its shadow falls 2 pixels right and below.
  box_.SetTextStyle(0);
  DrawFrame();
  std::vector<std::uint32_t> plain = frame_;
  EXPECT_EQ(box_.SetTextStyle(1), 0);
  DrawFrame();
  int darker = 0;
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    if ((frame_[i] & 0xFF) + 10 < (plain[i] & 0xFF)) ++darker;
  }
  EXPECT_GT(darker, 20);
  EXPECT_EQ(box_.SetTextStyle(2), 1);
}

TEST_F(TextBoxTest, MissingPicturesAreLoggedAndTheWindowStillWorks) {
  const std::size_t before = AppLog().Lines().size();
  Create(false);
  const auto lines = AppLog().Lines();
  std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
  EXPECT_EQ(added.size(), 3u);
  EXPECT_EQ(added.at(0), "[CTEXTBOX::Create : 0] textbox_bg1.png Load failed.\n");
  EXPECT_EQ(added.at(1), "[CTEXTBOX::Create : 0] textbox_bg2.png Load failed.\n");
  EXPECT_EQ(added.at(2), "[CTEXTBOX::Create : 0] text_table1.png Load failed.\n");
  box_.SetLine(0, Sjis("あ"));
  box_.Advance(1);
  DrawFrame();
  EXPECT_GT(MaxGreen(28, 456, 60, 488), 200);  // the glyph is there, the window is not
}

TEST_F(TextBoxTest, AlphaColourAndMarkerTimerRules) {
  Create();
  box_.SetAlpha(300);
  EXPECT_EQ(box_.Alpha(), 255);
  box_.SetAlpha(-4);
  EXPECT_EQ(box_.Alpha(), 0);
  box_.SetTextColorWord(0x10000);
  EXPECT_EQ(box_.TextColor(), 1);
  box_.SetTextColorWord(0x1234);
  EXPECT_EQ(box_.TextColor(), 0x1234);

  // Showing the marker restarts its timer at 3 ms; then it steps every 33 ms.
  box_.ShowWaitMarker(true);
  DrawFrame(2);
  EXPECT_EQ(box_.MarkerFrame(), 0);
  DrawFrame(1);
  EXPECT_EQ(box_.MarkerFrame(), 1);
  DrawFrame(32);
  EXPECT_EQ(box_.MarkerFrame(), 1);
  DrawFrame(1);
  EXPECT_EQ(box_.MarkerFrame(), 2);
  for (int i = 0; i < 12; ++i) DrawFrame(33);
  EXPECT_EQ(box_.MarkerFrame(), 0);  // 13 wraps to 0
}

TEST_F(TextBoxTest, RestoreStateShowsThePageAsFarAsItHadBeenRead) {
  Create();
  box_.Advance(-1);
  box_.SetName(Sjis("ユキ"));
  box_.ShowNameWindow(true);
  box_.SetLine(0, Sjis("あ▽い▽う"));
  box_.Advance(1);
  box_.Advance(1);  // read up to the second pause
  EXPECT_EQ(box_.Page().SlotCount(), 4);
  box_.SaveState();

  box_.Advance(-1);
  box_.SetName(Sjis("別人"));
  box_.ShowNameWindow(false);
  box_.RestoreState();
  EXPECT_EQ(box_.Page().Name(), Sjis("ユキ"));
  EXPECT_TRUE(box_.IsNameWindowShown());
  EXPECT_EQ(box_.Page().SlotCount(), 4);
  EXPECT_EQ(box_.Page().CurrentLine(), 0);
}

TEST_F(TextBoxTest, WindowEffectDrawsOnlyTilesUntilItEnds) {
  Create();
  box_.SetLine(0, Sjis("あ"));
  box_.Advance(1);
  box_.StartWindowEffect(0);
  EXPECT_TRUE(box_.IsWindowEffectActive());
  DrawFrame();
  EXPECT_TRUE(Near(Pixel(10, 570), OverBlack(kBg1, 170)));  // whole tiles at (255 / 3) * 2
  EXPECT_LT(MaxGreen(28, 456, 60, 488), 150);               // no text while the tiles run
  int frames = 1;
  while (box_.IsWindowEffectActive() && frames < 100) {
    DrawFrame();
    ++frames;
  }
  EXPECT_LT(frames, 50);
  EXPECT_EQ(Pixel(10, 570), 0xFF000000u);  // the last frame drew nothing
}

}  // namespace
}  // namespace advrun
