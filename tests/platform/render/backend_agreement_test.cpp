// The OpenGL backend must give the CPU backend's pixels to within 1 per channel. Runs under a
// virtual X server with Mesa (xvfb-run); skipped only when no GL 3.3 context can be made at all.
#include <SDL.h>
#include <epoxy/gl.h>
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

// Draws `scene` on both backends; every pixel must agree within 1 per channel.
void ExpectSameFrame(Renderer& gl, void (*scene)(Renderer&, bool)) {
  auto soft = CreateSoftRenderer();
  scene(*soft, false);
  scene(gl, false);
  std::vector<std::uint32_t> expected, actual;
  ASSERT_TRUE(soft->ReadFrame(expected));
  ASSERT_TRUE(gl.ReadFrame(actual));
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

TEST_F(GlBackendTest, SceneMatchesSoftBackendWithinOnePerChannel) {
  ExpectSameFrame(*gl_, [](Renderer& r, bool) { testing::DrawAgreementScene(r); });
}

TEST_F(GlBackendTest, TileSceneMatchesSoftBackendWithinOnePerChannel) {
  ExpectSameFrame(*gl_, [](Renderer& r, bool) { testing::DrawTileScene(r); });
}

// A texture filled in place, drawn, filled again in part and drawn again within one frame: the
// quads queued before the second fill must still show the first (the GL backend draws them later).
void DrawWrittenTextureScene(Renderer& r) {
  r.BeginFrame();
  r.Clear(0xFF102030);
  const TextureHandle texture = r.CreateTexture(128, 64, TextureFormat::kXrgb8888);
  auto pattern = [](int w, int h, std::uint32_t seed) {
    return [w, h, seed](std::uint32_t* texels, int pitchBytes) {
      for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(texels) +
                                                     static_cast<std::ptrdiff_t>(y) * pitchBytes);
        for (int x = 0; x < w; ++x) {
          row[x] = 0xFF000000u | ((static_cast<std::uint32_t>(x) * 2 + seed) & 0xFF) << 16 |
                   ((static_cast<std::uint32_t>(y) * 5) & 0xFF) << 8 | (seed & 0xFF);
        }
      }
      return true;
    };
  };
  EXPECT_TRUE(r.WriteTextureRect(texture, 10, 5, 100, 50, pattern(100, 50, 0)));
  r.SetTexture(texture);
  Quad q;
  testing::FillQuad(q, 20, 20, 128, 64, 0xFFFFFFFF);  // one to one
  r.DrawQuad(q);
  testing::FillQuad(q, 200, 100, 400, 300, 0xFFC08040);  // magnified
  r.DrawQuad(q);
  EXPECT_TRUE(r.WriteTextureRect(texture, 10, 5, 40, 20, pattern(40, 20, 90)));
  testing::FillQuad(q, 20, 400, 256, 128, 0xFFFFFFFF);
  r.DrawQuad(q);
  r.EndFrame();
  r.DestroyTexture(texture);
}

TEST_F(GlBackendTest, WrittenTextureMatchesSoftBackend) {
  ExpectSameFrame(*gl_, [](Renderer& r, bool) { DrawWrittenTextureScene(r); });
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

// Textures of one size share an array; normal, shadow and untextured quads share a blend function.
// A run ends only at the additive blend, the depth switch or a texture of another size.
TEST_F(GlBackendTest, RunsEndOnlyWhereGlStateMustChange) {
  std::vector<TextureHandle> pages;
  for (int i = 0; i < 9; ++i)
    pages.push_back(gl_->CreateTexture(256, 256, TextureFormat::kArgb8888));
  const TextureHandle other = gl_->CreateTexture(64, 64, TextureFormat::kArgb4444);
  Quad q;
  testing::FillQuad(q, 10, 10, 16, 16, 0x80FFFFFF);
  struct Step {
    TextureHandle texture;
    int blend;
    bool depth;
  };
  const Step steps[] = {
      {pages[0], 0, true},   {pages[5], 1, true}, {kNoTexture, 0, true},
      {pages[8], 3, true},   {pages[1], 1, true},  // one run so far
      {pages[1], 2, true},   {pages[3], 2, true},  // additive: a second run
      {pages[3], 0, true},                         // third
      {other, 0, true},                            // fourth: another array
      {kNoTexture, 1, true},                       // untextured joins it
      {pages[2], 0, true},                         // fifth
      {pages[2], 0, false},                        // sixth: depth switched off
  };
  gl_->BeginFrame();
  gl_->Clear(0xFF000000);
  for (const Step& step : steps) {
    gl_->SetTexture(step.texture);
    gl_->SetBlendMode(step.blend);
    gl_->SetDepthTest(step.depth);
    gl_->DrawQuad(q);
  }
  gl_->EndFrame();
  gl_->SetDepthTest(true);
  EXPECT_EQ(gl_->Stats().drawCalls, 6u);
  for (TextureHandle t : pages) gl_->DestroyTexture(t);
  gl_->DestroyTexture(other);
}

// The frame reaches the window the right way up, its top rows at the window's top: unscaled, scaled
// and pillarboxed.
TEST_F(GlBackendTest, PresentShowsTheFrameUpright) {
  SDL_ShowWindow(window_);
  const struct {
    int width, height;
  } windows[] = {{kFrameWidth, kFrameHeight}, {1000, 750}, {1000, 600}};
  for (const auto& size : windows) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    SDL_SetWindowSize(window_, size.width, size.height);
    int drawableWidth = 0, drawableHeight = 0;
    for (int tries = 0; tries < 100; ++tries) {
      SDL_PumpEvents();
      SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
      if (drawableWidth == size.width && drawableHeight == size.height) break;
      SDL_Delay(10);
    }
    if (drawableWidth != size.width || drawableHeight != size.height) {
      GTEST_SKIP() << "the window cannot be resized here";
    }
    gl_->OnWindowResized(size.width, size.height);
    // Twice: the driver takes up a new window size at a swap, with a fresh buffer.
    for (int frame = 0; frame < 2; ++frame) {
      gl_->BeginFrame();
      gl_->Clear(0xFF0000FF);  // blue below
      gl_->SetTexture(kNoTexture);
      Quad top;
      testing::FillQuad(top, 0, 0, kFrameWidth, 100, 0xFFFF0000);  // red along the top
      gl_->DrawQuad(top);
      gl_->EndFrame();
      gl_->Present();
    }
    // The window's buffer, in GL's rows (bottom up). Mesa's software driver keeps the back buffer
    // as it was presented (its front cannot be read from a virtual X server).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::uint32_t nearTop = 0, nearBottom = 0;
    glReadPixels(size.width / 2, size.height - 20, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                 &nearTop);
    glReadPixels(size.width / 2, 20, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &nearBottom);
    if (glGetError() != GL_NO_ERROR) GTEST_SKIP() << "the window's pixels cannot be read back";
    EXPECT_EQ(nearTop & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(nearBottom & 0xFFFFFF, 0x0000FFu);
  }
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
