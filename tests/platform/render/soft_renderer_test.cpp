#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/renderer.h"
#include "test_scene.h"

namespace advrun::render {
namespace {

using testing::FillQuad;

class SoftRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r_ = CreateSoftRenderer();
    r_->BeginFrame();
    r_->Clear(0xFF000000);
  }
  std::uint32_t Pixel(int x, int y) {
    r_->ReadFrame(frame_);
    return frame_[static_cast<size_t>(y) * kFrameWidth + x];
  }
  // Bounding box of pixels that differ from the clear colour.
  struct Box {
    int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1;
  };
  Box Covered() {
    r_->ReadFrame(frame_);
    Box b;
    for (int y = 0; y < kFrameHeight; ++y) {
      for (int x = 0; x < kFrameWidth; ++x) {
        if (frame_[static_cast<size_t>(y) * kFrameWidth + x] != 0xFF000000u) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
      }
    }
    return b;
  }
  std::unique_ptr<Renderer> r_;
  std::vector<std::uint32_t> frame_;
};

TEST_F(SoftRendererTest, QuadAtPixelCentreConventionCoversExactlyItsPixels) {
  Quad q;
  FillQuad(q, 10, 20, 5, 3, 0xFFFFFFFF);
  r_->DrawQuad(q);
  Box b = Covered();
  EXPECT_EQ(b.x0, 10);
  EXPECT_EQ(b.y0, 20);
  EXPECT_EQ(b.x1, 14);
  EXPECT_EQ(b.y1, 22);
  // Two quads sharing an edge never both cover a pixel, so a seam is never blended twice.
  r_->Clear(0xFF000000);
  FillQuad(q, 0, 0, 10, 10, 0x80FFFFFF);
  r_->DrawQuad(q);
  FillQuad(q, 10, 0, 10, 10, 0x80FFFFFF);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(9, 5), Pixel(10, 5));
  EXPECT_EQ(Pixel(9, 5), 0xFF808080u);
}

TEST_F(SoftRendererTest, RotatedQuadSharesDiagonalWithoutDoubleBlending) {
  Quad q;
  FillQuad(q, 100, 100, 40, 40, 0x80FFFFFF);
  const float c = 119.5f;
  for (auto& v : q) {
    const float dx = v.x - c, dy = v.y - c;
    v.x = c + dx * std::cos(0.5f) - dy * std::sin(0.5f);
    v.y = c + dx * std::sin(0.5f) + dy * std::cos(0.5f);
  }
  r_->DrawQuad(q);
  r_->ReadFrame(frame_);
  for (std::uint32_t p : frame_) ASSERT_TRUE(p == 0xFF000000u || p == 0xFF808080u) << std::hex << p;
}

TEST_F(SoftRendererTest, BlendModesAndKeepPrevious) {
  struct Case {
    int mode;
    std::uint32_t source;
    std::uint32_t expected;  // over a 0xFF604020 background
  } cases[] = {
      {0, 0x80FF0000, 0xFFB02010},  // (255 * 128 + 96 * 127) / 255 = 175.8
      {1, 0x80FF0000, 0xFF302010},  // destination x (1 - alpha), source colour unused
      {2, 0x80FF0000, 0xFFE04020},  // 96 + 128, clamped at 255 per channel
      {2, 0xFFFFFFFF, 0xFFFFFFFF}, {0, 0x00FFFFFF, 0xFF604020},
  };
  for (const Case& c : cases) {
    r_->Clear(0xFF604020);
    r_->SetBlendMode(c.mode);
    Quad q;
    FillQuad(q, 0, 0, 4, 4, c.source);
    r_->DrawQuad(q);
    std::uint32_t got = Pixel(1, 1);
    for (int shift = 0; shift < 24; shift += 8) {
      EXPECT_NEAR((got >> shift) & 255, (c.expected >> shift) & 255, 1)
          << "mode " << c.mode << " source " << std::hex << c.source << " got " << got;
    }
  }
  // An unknown mode keeps the state of the previous draw (shadow here).
  r_->Clear(0xFF604020);
  r_->SetBlendMode(1);
  r_->SetBlendMode(3);
  Quad q;
  FillQuad(q, 0, 0, 4, 4, 0x80FF0000);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(1, 1), 0xFF302010u);
}

TEST_F(SoftRendererTest, TextureTimesDiffuseWithPointSampling) {
  TextureHandle t = r_->CreateTexture(2, 2, TextureFormat::kArgb8888);
  const std::uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  ASSERT_TRUE(r_->UploadTexture(t, texels, 8));
  r_->SetTexture(t);
  Quad q;
  FillQuad(q, 0, 0, 4, 4, 0xFF808080);  // each texel magnified to 2x2 pixels
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(0, 0), 0xFF800000u);
  EXPECT_EQ(Pixel(1, 1), 0xFF800000u);
  EXPECT_EQ(Pixel(2, 1), 0xFF008000u);
  EXPECT_EQ(Pixel(1, 2), 0xFF000080u);
  EXPECT_EQ(Pixel(3, 3), 0xFF808080u);
  // A rectangle upload changes only its texels; outside rectangles are refused.
  const std::uint32_t black = 0xFF000000;
  EXPECT_TRUE(r_->UploadTextureRect(t, 1, 1, 1, 1, &black, 4));
  EXPECT_FALSE(r_->UploadTextureRect(t, 1, 1, 2, 1, &black, 8));
  EXPECT_FALSE(r_->UploadTexture(t + 100, texels, 8));
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(3, 3), 0xFF000000u);
  EXPECT_EQ(Pixel(0, 0), 0xFF800000u);
  // Destroying the bound texture leaves untextured drawing, never a dangling texture.
  r_->DestroyTexture(t);
  FillQuad(q, 0, 0, 1, 1, 0xFF123456);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(0, 0), 0xFF123456u);
}

// A writer fills texels in place; the texture's blocks follow what it wrote, so a texture created
// transparent and written opaque draws (the one-to-one row path skips blocks it thinks clear).
TEST_F(SoftRendererTest, WriteTextureRectFillsTexelsInPlace) {
  TextureHandle t = r_->CreateTexture(64, 32, TextureFormat::kArgb8888);
  int calls = 0;
  auto opaqueRamp = [&calls](std::uint32_t* texels, int pitchBytes) {
    ++calls;
    EXPECT_EQ(pitchBytes, 64 * 4);  // the texture's own rows
    for (int y = 0; y < 20; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(texels) +
                                                   static_cast<std::ptrdiff_t>(y) * pitchBytes);
      for (int x = 0; x < 40; ++x) row[x] = 0xFF000000u | static_cast<std::uint32_t>(x << 16 | y);
    }
    return true;
  };
  ASSERT_TRUE(r_->WriteTextureRect(t, 8, 4, 40, 20, opaqueRamp));
  EXPECT_EQ(calls, 1);
  r_->SetTexture(t);
  Quad q;
  FillQuad(q, 100, 100, 64, 32, 0xFFFFFFFF);  // texels one to one
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(108, 104), 0xFF000000u);
  EXPECT_EQ(Pixel(108 + 39, 104 + 19), 0xFF270013u);
  EXPECT_EQ(Pixel(107, 104), 0xFF000000u);  // outside the rectangle: still clear
  r_->Clear(0xFF0000FF);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(107, 104), 0xFF0000FFu);
  EXPECT_EQ(Pixel(110, 105), 0xFF020001u);

  // Refused without calling the writer: unknown handle, 16-bit format, outside the texture.
  const TextureHandle small = r_->CreateTexture(64, 32, TextureFormat::kArgb4444);
  EXPECT_FALSE(r_->WriteTextureRect(t + 100, 0, 0, 1, 1, opaqueRamp));
  EXPECT_FALSE(r_->WriteTextureRect(small, 0, 0, 40, 20, opaqueRamp));
  EXPECT_FALSE(r_->WriteTextureRect(t, 30, 0, 40, 20, opaqueRamp));
  EXPECT_FALSE(r_->WriteTextureRect(t, 0, -1, 40, 20, opaqueRamp));
  EXPECT_EQ(calls, 1);
  // A writer that fails is reported.
  EXPECT_FALSE(r_->WriteTextureRect(t, 0, 0, 1, 1, [](std::uint32_t*, int) { return false; }));
}

TEST_F(SoftRendererTest, PerCornerDiffuseIsInterpolated) {
  Quad q;
  FillQuad(q, 0, 0, 256, 1, 0xFF000000);
  q[1].diffuse = q[3].diffuse = 0xFFFF0000;
  r_->DrawQuad(q);
  // Pixel x samples at x + 0.5 of 256: red = 255 * (x + 0.5) / 256.
  for (int x : {0, 100, 255}) {
    EXPECT_NEAR(static_cast<int>((Pixel(x, 0) >> 16) & 255), 255.0 * (x + 0.5) / 256, 1) << x;
  }
}

TEST_F(SoftRendererTest, DepthTestLessOrEqualAndSwitch) {
  Quad q;
  FillQuad(q, 0, 0, 10, 10, 0xFF0000FF, 0.5f);
  r_->DrawQuad(q);
  FillQuad(q, 0, 0, 10, 10, 0xFFFF0000, 0.6f);  // farther: hidden
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
  FillQuad(q, 0, 0, 10, 10, 0xFF00FF00, 0.5f);  // equal: drawn
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(5, 5), 0xFF00FF00u);
  r_->SetDepthTest(false);
  FillQuad(q, 0, 0, 10, 10, 0xFFFF0000, 0.9f);  // test off: drawn, depth not written
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
  r_->SetDepthTest(true);
  FillQuad(q, 0, 0, 10, 10, 0xFFFFFFFF, 0.55f);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
  // A new frame's clear resets depth to 1.0.
  r_->BeginFrame();
  r_->Clear(0xFF000000);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);
}

TEST_F(SoftRendererTest, TextureCreationRefusesImpossibleSizes) {
  EXPECT_EQ(r_->CreateTexture(0, 16, TextureFormat::kArgb8888), kNoTexture);
  EXPECT_EQ(r_->LastTextureError(), TextureError::kInvalidCall);
  EXPECT_EQ(r_->CreateTexture(100000, 16, TextureFormat::kArgb8888), kNoTexture);
  TextureHandle a = r_->CreateTexture(16, 16, TextureFormat::kRgb565);
  EXPECT_NE(a, kNoTexture);
  EXPECT_EQ(r_->LastTextureError(), TextureError::kNone);
  r_->DestroyTexture(a);
  EXPECT_NE(r_->CreateTexture(16, 16, TextureFormat::kRgb565), a);  // handles never reused
}

// Tiles showing texels one to one are skipped, copied or blended by whole rows; a frame of them
// must be exactly the frame the per-pixel path draws when the depth test keeps it from going
// wholesale.
TEST(SoftRendererRows, OneToOneTilesGiveThePerPixelFrameExactly) {
  auto rows = CreateSoftRenderer();
  auto perPixel = CreateSoftRenderer();
  testing::DrawTileScene(*rows);
  testing::DrawTileScene(*perPixel, true);
  std::vector<std::uint32_t> expected, actual;
  ASSERT_TRUE(perPixel->ReadFrame(expected));
  ASSERT_TRUE(rows->ReadFrame(actual));
  int mismatches = 0, first = -1, changed = 0;
  for (size_t i = 0; i + 1 < expected.size(); ++i) {  // the last pixel holds the depth dot
    if (expected[i] != actual[i] && mismatches++ == 0) first = static_cast<int>(i);
    if (actual[i] != 0xFF305070u) ++changed;
  }
  EXPECT_EQ(mismatches, 0) << "first at (" << first % kFrameWidth << ", " << first / kFrameWidth
                           << ")";
  EXPECT_GT(changed, kFrameWidth * kFrameHeight / 2);
}

// A quad whose texels are all transparent leaves the colour alone but, as on a GPU, still writes
// its depth: an opaque quad drawn behind it afterwards stays hidden there.
TEST_F(SoftRendererTest, ClearTileInFrontStillHidesLaterQuadsBehindIt) {
  const TextureHandle clear = r_->CreateTexture(16, 16, TextureFormat::kArgb8888);
  Quad q;
  r_->SetTexture(clear);
  FillQuad(q, 100, 100, 16, 16, 0xFFFFFFFF, 0.3f);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(108, 108), 0xFF000000u);
  r_->SetTexture(kNoTexture);
  FillQuad(q, 96, 96, 32, 32, 0xFFFF0000, 0.5f);
  r_->DrawQuad(q);
  EXPECT_EQ(Pixel(100, 100), 0xFF000000u);
  EXPECT_EQ(Pixel(115, 115), 0xFF000000u);
  EXPECT_EQ(Pixel(99, 108), 0xFFFF0000u);
  EXPECT_EQ(Pixel(116, 108), 0xFFFF0000u);
  r_->DestroyTexture(clear);
}

}  // namespace
}  // namespace advrun::render
