// The OpenGL backend must give the CPU backend's pixels to within 1 per channel. Runs under a
// virtual X server with Mesa (xvfb-run); skipped only when no GL 3.3 context can be made at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/gl/gl_renderer.h"
#include "platform/render/renderer.h"
#include "test_scene.h"

namespace advrun::render {
namespace {

class GlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      GTEST_SKIP() << "no video driver (" << SDL_GetError() << "): run under xvfb-run";
    }
    SetGlWindowAttributes();
    window_ = SDL_CreateWindow("render test", 0, 0, kFrameWidth, kFrameHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) GTEST_SKIP() << "no GL window: " << SDL_GetError();
    std::string error;
    gl_ = CreateGlRenderer(window_, &error);
    if (!gl_) GTEST_SKIP() << "no GL 3.3 core context: " << error;
  }
  void TearDown() override {
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> gl_;
};

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                     static_cast<int>((b >> shift) & 255)));
  }
  return worst;
}

TEST_F(GlBackendTest, SceneMatchesSoftBackendWithinOnePerChannel) {
  auto soft = CreateSoftRenderer();
  testing::DrawAgreementScene(*soft);
  testing::DrawAgreementScene(*gl_);
  std::vector<std::uint32_t> expected, actual;
  ASSERT_TRUE(soft->ReadFrame(expected));
  ASSERT_TRUE(gl_->ReadFrame(actual));
  ASSERT_EQ(expected.size(), actual.size());
  if (const char* dump = std::getenv("ADVRUN_RENDER_DUMP")) {
    // Both frames as raw ARGB words, for looking at a disagreement.
    if (FILE* f = std::fopen((std::string(dump) + ".soft").c_str(), "wb")) {
      std::fwrite(expected.data(), 4, expected.size(), f);
      std::fclose(f);
    }
    if (FILE* f = std::fopen((std::string(dump) + ".gl").c_str(), "wb")) {
      std::fwrite(actual.data(), 4, actual.size(), f);
      std::fclose(f);
    }
  }
  int mismatches = 0;
  std::string examples;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (ChannelDifference(expected[i], actual[i]) > 1) {
      if (++mismatches <= 10) {
        char line[96];
        std::snprintf(line, sizeof line, "\n  (%zu, %zu) soft %08X gl %08X", i % kFrameWidth,
                      i / kFrameWidth, expected[i], actual[i]);
        examples += line;
      }
    }
  }
  EXPECT_EQ(mismatches, 0) << examples;
}

TEST_F(GlBackendTest, BatchesQuadsSharingState) {
  TextureHandle texture = gl_->CreateTexture(16, 16, TextureFormat::kArgb8888);
  ASSERT_NE(texture, kNoTexture);
  gl_->BeginFrame();
  gl_->Clear(0xFF000000);
  gl_->SetTexture(texture);
  Quad q;
  for (int i = 0; i < 1000; ++i) {
    testing::FillQuad(q, static_cast<float>(i % 50) * 16, static_cast<float>(i / 50) * 16, 16, 16,
                      0xFFFFFFFF);
    gl_->DrawQuad(q);
  }
  gl_->SetBlendMode(2);
  gl_->DrawQuad(q);
  gl_->SetBlendMode(5);  // keeps additive: same batch
  gl_->DrawQuad(q);
  gl_->EndFrame();
  EXPECT_EQ(gl_->Stats().quads, 1002u);
  EXPECT_EQ(gl_->Stats().drawCalls, 2u);
}

TEST_F(GlBackendTest, PointerMapsThroughLetterbox) {
  // A 1000x600 window shows the frame 600 high and 800 wide, centred with 100-pixel borders.
  gl_->OnWindowResized(1000, 600);
  int x = -1, y = -1;
  EXPECT_TRUE(gl_->WindowToFrame(100, 0, x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(gl_->WindowToFrame(899, 599, x, y));
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
  EXPECT_FALSE(gl_->WindowToFrame(50, 300, x, y));
  EXPECT_EQ(x, 0);
  // Twice the size: each frame pixel is two window pixels.
  gl_->OnWindowResized(1600, 1400);
  EXPECT_TRUE(gl_->WindowToFrame(801, 101 + 600, x, y));
  EXPECT_EQ(x, 400);
  EXPECT_EQ(y, 300);
  gl_->OnWindowResized(kFrameWidth, kFrameHeight);
  gl_->BeginFrame();
  gl_->Clear(0xFF000000);
  gl_->EndFrame();
  gl_->Present();  // must not disturb the frame it shows
  std::vector<std::uint32_t> pixels;
  ASSERT_TRUE(gl_->ReadFrame(pixels));
  EXPECT_EQ(pixels[0], 0xFF000000u);
}

}  // namespace
}  // namespace advrun::render
