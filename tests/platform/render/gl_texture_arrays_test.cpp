// Texture layers keep their pixels when their array grows and start out filled, whether the driver
// copies and clears on the GPU or the pixels go through host memory. Needs a GL context (xvfb-run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/gl_texture_arrays.h"
#include "platform/render/renderer.h"

namespace advrun::render {
namespace {

class GlTextureArraysTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      GTEST_SKIP() << "no video driver (" << SDL_GetError() << "): run under xvfb-run";
    }
    SetGlWindowAttributes();
    window_ = SDL_CreateWindow("arrays test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << "no GL window: " << SDL_GetError();
    std::string error;
    gl_ = CreateGlRenderer(window_, &error);  // makes the context current
    if (!gl_) GTEST_SKIP() << "no GL 3.3 core context: " << error;
  }
  void TearDown() override {
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Every texel of every layer of an array, read back from GL.
  static std::vector<std::uint32_t> ArrayPixels(const GlTextureArrays& arrays, int array,
                                                int side) {
    std::vector<std::uint32_t> all(
        static_cast<std::size_t>(side * side * arrays.LayerCount(array)));
    glBindTexture(GL_TEXTURE_2D_ARRAY, arrays.Name(array));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, all.data());
    return all;
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> gl_;
};

TEST_P(GlTextureArraysTest, LayersKeepTheirPixelsThroughGrowingAndStartFilled) {
  const bool driverCopies = GetParam();
  GlTextureArrays arrays;
  arrays.UseDriverCopies(driverCopies, driverCopies);
  constexpr int kSide = 256;
  constexpr int kLayers = 150;  // past two doublings of the first array
  std::vector<TextureLayer> layers;
  bool outOfMemory = false;
  for (int i = 0; i < kLayers; ++i) {
    // Odd layers stay as allocated (opaque black); even ones get a colour of their own.
    const TextureLayer layer = arrays.Allocate(kSide, kSide, 0xFF000000u, outOfMemory);
    ASSERT_GE(layer.array, 0) << i;
    if (i % 2 == 0) {
      const std::vector<std::uint32_t> colour(kSide * kSide, 0xFF000000u | (i * 0x010203u));
      arrays.Upload(layer, 0, 0, kSide, kSide, colour.data(), kSide);
    }
    layers.push_back(layer);
  }
  EXPECT_EQ(layers.front().array, layers.back().array) << "one array holds them all";
  // A freed layer is reused and filled again, not left with the old picture.
  arrays.Free(layers[10]);
  layers[10] = arrays.Allocate(kSide, kSide, 0x00000000u, outOfMemory);
  const std::vector<std::uint32_t> pixels = ArrayPixels(arrays, layers.front().array, kSide);
  for (int i = 0; i < kLayers; ++i) {
    const std::uint32_t want =
        i == 10 ? 0u : (i % 2 == 0 ? 0xFF000000u | (i * 0x010203u) : 0xFF000000u);
    const std::size_t first = static_cast<std::size_t>(kSide * kSide * layers[i].layer);
    EXPECT_EQ(pixels[first], want) << "layer " << i;
    EXPECT_EQ(pixels[first + kSide * kSide - 1], want) << "layer " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(DriverCopiesOrHostMemory, GlTextureArraysTest, ::testing::Bool());

}  // namespace
}  // namespace advrun::render
