#include "graphics/sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/direct_line.h"
#include "graphics/graphics_context.h"
#include "graphics/rounded_box.h"
#include "graphics/texture.h"
#include "platform/core/text/encoding.h"
#include "platform/render/renderer.h"

namespace advrun {
namespace {

// A soft renderer cleared to black, a context drawing on it, and pixel access.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer_ = render::CreateSoftRenderer();
    context_.SetRenderer(renderer_.get());
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
  }
  std::uint32_t Pixel(int x, int y) {
    renderer_->ReadFrame(frame_);
    return frame_[static_cast<size_t>(y) * render::kFrameWidth + x];
  }
  // Bounding box (inclusive) of pixels that differ from `background`.
  std::array<int, 4> Changed(std::uint32_t background = 0xFF000000) {
    renderer_->ReadFrame(frame_);
    std::array<int, 4> box = {10000, 10000, -1, -1};
    for (int y = 0; y < render::kFrameHeight; ++y) {
      for (int x = 0; x < render::kFrameWidth; ++x) {
        if (frame_[static_cast<size_t>(y) * render::kFrameWidth + x] != background) {
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                 std::max(box[3], y)};
        }
      }
    }
    return box;
  }
  std::unique_ptr<render::Renderer> renderer_;
  GraphicsContext context_;
  std::vector<std::uint32_t> frame_;
};

TEST(Sprite, AlphaClampsAndAddAlphaStopsAtTheBounds) {
  CSprite sprite;
  sprite.SetAlpha(300);
  EXPECT_EQ(sprite.alpha[3], 255);
  sprite.SetAlpha(-5);
  EXPECT_EQ(sprite.alpha[0], 0);
  sprite.SetCornerAlpha(2, 1000);
  EXPECT_EQ(sprite.alpha[2], 255);
  EXPECT_EQ(sprite.AddAlpha(-10), 0);
  sprite.SetAlpha(250);
  EXPECT_EQ(sprite.AddAlpha(10), 255);
  EXPECT_EQ(sprite.AddAlpha(-100), 155);
  sprite.SetColor(0xAB123456);
  EXPECT_EQ(sprite.rgb[1], 0x123456u);
}

TEST_F(DrawingTest, DrawPlacesCornersOnPixelCentresAndRotatedZeroMatchesWithoutSpecular) {
  CSprite sprite;
  sprite.Init(0, 0, 0, 0);
  sprite.specular[0] = 0x11223344;
  sprite.SetCornerAlpha(3, 128);
  ASSERT_TRUE(sprite.Draw(context_, 100, 50, 40, 20));
  const render::Vertex drawn[4] = {sprite.vertices[0], sprite.vertices[1], sprite.vertices[2],
                                   sprite.vertices[3]};
  EXPECT_FLOAT_EQ(drawn[0].x, 99.5f);
  EXPECT_FLOAT_EQ(drawn[3].y, 69.5f);
  EXPECT_FLOAT_EQ(drawn[0].z, 0.9f);
  EXPECT_EQ(drawn[0].specular, 0x11223344u);
  EXPECT_EQ(drawn[3].diffuse, 0x80FFFFFFu);
  EXPECT_EQ(Changed(), (std::array<int, 4>{100, 50, 139, 69}));
  ASSERT_TRUE(sprite.DrawRotated(context_, 100, 50, 40, 20, 0));
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(sprite.vertices[k].x, drawn[k].x);
    EXPECT_FLOAT_EQ(sprite.vertices[k].y, drawn[k].y);
    EXPECT_EQ(sprite.vertices[k].specular, 0u);
  }
  GraphicsContext noRenderer;
  EXPECT_FALSE(sprite.Draw(noRenderer, 0, 0, 1, 1));
  EXPECT_FALSE(sprite.DrawSelf());  // no stored device
}

TEST_F(DrawingTest, DrawRotatedTurnsClockwiseAboutTheCentre) {
  // A texture whose left column is red and the rest blue; turned by 90 degrees the red column
  // becomes the top row.
  CTexture texture;
  ASSERT_TRUE(texture.Create(context_, 4, 4, render::TextureFormat::kArgb8888));
  std::uint32_t texels[16];
  for (int i = 0; i < 16; ++i) texels[i] = (i % 4 == 0) ? 0xFFFF0000 : 0xFF0000FF;
  ASSERT_EQ(texture.Upload(texels), 0);
  CSprite sprite;
  sprite.Setup(0, 0, 0, 0, 0, 0, 1, 1, &texture);
  sprite.DrawRotated(context_, 200, 200, 40, 40, 90);
  EXPECT_EQ(Changed(), (std::array<int, 4>{200, 200, 239, 239}));
  EXPECT_EQ(Pixel(220, 202), 0xFFFF0000u);  // top rows: the texture's left column
  EXPECT_EQ(Pixel(202, 220), 0xFF0000FFu);
  EXPECT_EQ(Pixel(220, 237), 0xFF0000FFu);
  renderer_->Clear(0xFF000000);
  sprite.DrawRotated(context_, 200, 200, 40, 40, 180);  // red column moves to the right
  EXPECT_EQ(Pixel(237, 220), 0xFFFF0000u);
  EXPECT_EQ(Pixel(202, 220), 0xFF0000FFu);
}

TEST_F(DrawingTest, BlendModesAndUnknownModeKeepsThePreviousState) {
  CSprite sprite;
  sprite.Init(0, 0, 0, 0);
  sprite.SetColor(0xFF0000);
  sprite.SetAlpha(128);
  renderer_->Clear(0xFF604020);
  struct Case {
    int mode;
    std::uint32_t expected;
  } cases[] = {{0, 0xFFB02010}, {1, 0xFF302010}, {2, 0xFFE04020}, {3, 0xFFE04020}};
  for (const Case& c : cases) {
    sprite.SetBlendMode(c.mode);
    sprite.Draw(context_, c.mode * 10.0f, 0, 10, 10);
    EXPECT_EQ(Pixel(c.mode * 10 + 5, 5), c.expected) << c.mode;
  }
  // A mode-3 sprite right after a mode-1 sprite is drawn in shadow blending.
  sprite.SetBlendMode(1);
  sprite.Draw(context_, 100, 0, 10, 10);
  sprite.SetBlendMode(3);
  sprite.Draw(context_, 120, 0, 10, 10);
  EXPECT_EQ(Pixel(125, 5), 0xFF302010u);
}

TEST_F(DrawingTest, SameTextureBindsOnceAndALineInBetweenForcesARebind) {
  CTexture texture;
  ASSERT_TRUE(texture.Create(context_, 8, 8, render::TextureFormat::kArgb8888));
  CSprite sprite;
  sprite.Setup(0, 0, 8, 8, 0, 0, 1, 1, &texture);
  sprite.Draw(context_, 0, 0, 8, 8);
  sprite.Draw(context_, 10, 0, 8, 8);
  EXPECT_EQ(context_.TextureBinds(), 1u);
  CDirectLine line;
  ASSERT_TRUE(line.Create(3.0f, 0.5f, context_));
  const PointF points[2] = {{0, 100}, {50, 100}};
  line.DrawLines(context_, points, 2, 0xFFFFFFFF, 0);
  EXPECT_EQ(context_.CurrentTexture(), render::kNoTexture);
  sprite.Draw(context_, 20, 0, 8, 8);
  EXPECT_EQ(context_.TextureBinds(), 2u);
  // A texture released and created again is bound afresh, never taken for the old one.
  texture.Release();
  ASSERT_TRUE(texture.Create(context_, 8, 8, render::TextureFormat::kArgb8888));
  sprite.Draw(context_, 30, 0, 8, 8);
  EXPECT_EQ(context_.TextureBinds(), 3u);
}

TEST_F(DrawingTest, SpriteDepthHidesLaterQuadsDrawnFarther) {
  CSprite sprite;
  sprite.Init(0, 0, 0, 0);
  context_.spriteDepth = 0.5f;
  sprite.SetColor(0x0000FF);
  sprite.Draw(context_, 0, 0, 10, 10);
  context_.spriteDepth = 0.9f;
  sprite.SetColor(0xFF0000);
  sprite.Draw(context_, 0, 0, 10, 10);
  EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(DrawingTest, TextureFailuresAndInvalidUploads) {
  std::vector<std::string> captions;
  context_.SetMessageBox(
      [&](const std::string&, const std::string& caption) { captions.push_back(caption); });
  CTexture texture;
  EXPECT_FALSE(texture.Create(context_, 0, 256, render::TextureFormat::kArgb8888));
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0], Sjis("読み込めるフォーマットではない"));
  std::uint32_t pixel = 0;
  EXPECT_EQ(texture.Upload(&pixel), -1);
  EXPECT_EQ(texture.UploadRect(&pixel, 0, 0, 1, 1), -1);
  ASSERT_TRUE(texture.Create(context_, 32, 32, render::TextureFormat::kArgb4444));
  EXPECT_EQ(texture.bytesPerPixel, 2);
  std::uint16_t cell[4] = {0xF00F, 0xF00F, 0xF00F, 0xF00F};
  EXPECT_EQ(texture.UploadRect(cell, 30, 30, 2, 2), 0);
  EXPECT_EQ(texture.UploadRect(cell, 31, 30, 2, 2), -1);
}

TEST_F(DrawingTest, DrawBoxCoversItsRoundedRectangleOverEverything) {
  // systex2 with an opaque quarter disc as the fill corner (centre at the corner's bottom right).
  CTexture systex2;
  ASSERT_TRUE(systex2.Create(context_, 256, 256, render::TextureFormat::kArgb8888));
  std::vector<std::uint32_t> texels(256 * 256, 0);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const float dx = 8 - (x + 0.5f), dy = 8 - (y + 0.5f);
      texels[(224 + y) * 256 + 240 + x] = dx * dx + dy * dy <= 64 ? 0xFFFFFFFF : 0x00FFFFFF;
    }
  }
  ASSERT_EQ(systex2.Upload(texels.data()), 0);
  CRoundedBoxes boxes;
  boxes.Init(&systex2);
  // Something nearer the viewer first: the box still covers it.
  CSprite near;
  near.Init(0, 0, 0, 0);
  near.SetColor(0x00FF00);
  context_.spriteDepth = 0.0f;
  near.Draw(context_, 120, 105, 10, 10);
  context_.spriteDepth = 0.9f;
  boxes.DrawBox(context_, 100, 100, 50, 20, 0x3050A0, 255);
  EXPECT_EQ(Changed(), (std::array<int, 4>{92, 92, 157, 127}));
  EXPECT_EQ(Pixel(125, 110), 0xFF3050A0u);  // over the nearer quad
  EXPECT_EQ(Pixel(96, 96), 0xFF3050A0u);    // inside the rounded corner
  EXPECT_EQ(Pixel(92, 92), 0xFF000000u);    // the very corner stays out
  EXPECT_EQ(Pixel(157, 127), 0xFF000000u);
  EXPECT_EQ(Pixel(157, 110), 0xFF3050A0u);
  // The depth test is back on afterwards.
  context_.spriteDepth = 0.95f;
  near.Draw(context_, 120, 105, 10, 10);
  EXPECT_EQ(Pixel(125, 110), 0xFF3050A0u);
  // Panels are the same box at alpha 192.
  renderer_->Clear(0xFF000000);
  boxes.DrawPanel(context_, 100, 100, 50, 20, 0xFFFFFF);
  EXPECT_EQ(Pixel(125, 110), 0xFFC0C0C0u);
}

TEST_F(DrawingTest, DashedLineMovesEveryFiftyMillisecondsInAThreeHundredFiftyCycle) {
  CDirectLine line;
  ASSERT_TRUE(line.Create(3.0f, 0.5f, context_));
  const PointF points[2] = {{10, 50}, {60, 50}};
  // Pattern 0x0FFFF000 at half a pixel per bit: on from 6 to 14 pixels along the line.
  line.DrawLines(context_, points, 2, 0xFFFFFFFF, 0);
  EXPECT_EQ(line.CurrentPattern(), 0x0FFFF000u);
  EXPECT_EQ(Pixel(18, 50), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(12, 50), 0xFF000000u);
  EXPECT_EQ(Pixel(28, 50), 0xFF000000u);
  EXPECT_EQ(Pixel(35, 50), 0xFFFFFFFFu);  // the pattern repeats every 16 pixels
  EXPECT_EQ(Pixel(18, 55), 0xFF000000u);  // three pixels wide, not more
  renderer_->Clear(0xFF000000);
  line.DrawLines(context_, points, 2, 0xFFFFFFFF, 50);  // next step: 0xFFF0000F
  EXPECT_EQ(line.CurrentPattern(), 0xFFF0000Fu);
  EXPECT_EQ(Pixel(11, 50), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(16, 50), 0xFF000000u);
  EXPECT_EQ(Pixel(22, 50), 0xFFFFFFFFu);
  struct Step {
    std::uint32_t elapsed;
    int phase;
  } steps[] = {{49, 99}, {1, 100}, {250, 350}, {1, 1}, {700, 1}, {1000, 301}};
  for (const Step& s : steps) {
    line.DrawLines(context_, points, 2, 0xFFFFFFFF, s.elapsed);
    EXPECT_EQ(line.Phase(), s.phase) << s.elapsed;
  }
  EXPECT_EQ(line.CurrentPattern(), CDirectLine::kPatterns[6]);
}

// A dashed line is written at the sprites' depth, as every sprite is: a sprite drawn over it
// afterwards covers it, and a sprite drawn nearer before it still hides it.
TEST_F(DrawingTest, SpritesDrawnAfterADashedLineCoverIt) {
  struct Case {
    const char* name;
    float spriteDepth;  // the depth both the line and the later sprite are drawn at
  } cases[] = {{"default depth", 0.9f}, {"save screen front", 0.0f}, {"save screen back", 0.8f}};
  CDirectLine line;
  ASSERT_TRUE(line.Create(3.0f, 0.5f, context_));
  const PointF points[5] = {{10, 50}, {110, 50}, {110, 90}, {10, 90}, {10, 50}};
  CSprite sprite;
  sprite.Init(0, 0, 0, 0);
  sprite.SetColor(0x2040C0);
  for (const Case& c : cases) {
    renderer_->Clear(0xFF000000);
    context_.spriteDepth = c.spriteDepth;
    line.DrawLines(context_, points, 5, 0xFFFFFFFF, 0);
    ASSERT_EQ(Pixel(18, 50), 0xFFFFFFFFu) << c.name;  // a dash of pattern 0x0FFFF000
    sprite.Draw(context_, 0, 40, 120, 60);
    for (int x = 0; x < 120; ++x) {
      for (int y : {49, 50, 51, 89, 90, 91}) {
        ASSERT_EQ(Pixel(x, y), 0xFF2040C0u) << c.name << " at " << x << "," << y;
      }
    }
    for (int y = 40; y < 100; ++y) {
      for (int x : {9, 10, 11, 109, 110, 111}) {
        ASSERT_EQ(Pixel(x, y), 0xFF2040C0u) << c.name << " at " << x << "," << y;
      }
    }
  }
  // The line keeps the depth rule of the sprites: a nearer sprite drawn first still hides it.
  renderer_->Clear(0xFF000000);
  context_.spriteDepth = 0.5f;
  sprite.Draw(context_, 0, 40, 120, 60);
  context_.spriteDepth = 0.9f;
  line.DrawLines(context_, points, 5, 0xFFFFFFFF, 0);
  EXPECT_EQ(Pixel(18, 50), 0xFF2040C0u);
  context_.spriteDepth = 0.9f;
}

}  // namespace
}  // namespace advrun
