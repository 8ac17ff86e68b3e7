// The story scene drawn by both renderers at the same moments of its transitions must agree to
// within 1 per channel. Runs under a virtual X server with Mesa (xvfb-run); skipped only when no
// GL 3.3 context can be made at all.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/renderer.h"
#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition_factory.h"

namespace advrun::testing {
namespace {

// A background with gradients in every channel, so a misplaced tile or a wrong blend shows.
std::vector<std::uint32_t> Background(int seed) {
  std::vector<std::uint32_t> pixels(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // The red channel ramps across the width, and the seed shifts it before wrapping. Example: x
      // = 799 with seed 1 gives 255 + 40 = 295, and 295 & 255 = 39.
      const std::uint32_t r = (x * 255 / 799 + seed * 40) & 255;
      const std::uint32_t g = (y * 255 / 599) & 255;
      // The blue channel runs diagonally; seed 1 shifts it by 90 / 6 = 15 levels.
      const std::uint32_t b = ((x + y + seed * 90) / 6) & 255;
      pixels[static_cast<std::size_t>(y) * 800 + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return pixels;
}

// A character: an oval body with soft (half-transparent) edges on a transparent picture.
std::vector<std::uint32_t> Character(std::uint32_t rgb) {
  std::vector<std::uint32_t> pixels(512 * 600, 0);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 512; ++x) {
      // The offsets are scaled by the oval's half-axes (150 across, 260 down) around (256, 330),
      // so d = 1 falls on its rim.
      const float dx = (x - 256) / 150.0f, dy = (y - 330) / 260.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Alpha is 255 inside d = 0.9 and falls linearly to 0 at the rim. Example: d = 0.95 gives (1
      // - 0.95) * 2550 = 127.
      const int alpha = d < 0.9f ? 255 : (d < 1.0f ? static_cast<int>((1.0f - d) * 2550) : 0);
      // Pixels with zero alpha keep the vector's initial 0.
      if (alpha > 0) {
        pixels[static_cast<std::size_t>(y) * 512 + x] =
            static_cast<std::uint32_t>(alpha) << 24 | rgb;
      }
    }
  }
  return pixels;
}

// The layers on one renderer, loaded with the same pictures, and the transitions of one moment.
struct SceneOn {
  // Members are built in declaration order (graphics, layers, make), so `make` receives a `layers`
  // that already exists; reordering the fields would break that.
  explicit SceneOn(render::Renderer& renderer) : graphics(&renderer), make(layers) {
    // Create runs on the GraphicsContext before any screen or buffer receives pictures.
    layers.Create(graphics);
    for (int screen = 0; screen < 2; ++screen) {
      const auto picture = Background(screen);
      layers.background.screens[screen].Upload(
          CutIntoTilePages(picture.data(), 800, 600, kBackgroundColumns, kLayerRows));
    }
    const std::uint32_t colours[3][2] = {
        {0xE0A080, 0x80A0E0}, {0x60C060, 0xC0C060}, {0xC060C0, 0x60C0C0}};
    for (int slot = 0; slot < kCharacterSlots; ++slot) {
      for (int buffer = 0; buffer < 2; ++buffer) {
        const auto picture = Character(colours[slot][buffer]);
        layers.characters[slot].buffers[buffer].Upload(
            CutIntoTilePages(picture.data(), 512, 600, kCharacterColumns, kLayerRows));
      }
      layers.characters[slot].visible = true;
      // Slots take position indexes 0, 2 and 4.
      layers.characters[slot].positionIndex = slot * 2;
    }
  }
  // The layers are released here, while the renderer passed in is still alive in Frame.
  ~SceneOn() { layers.Release(); }

  GraphicsContext graphics;
  SceneLayers layers;
  TransitionFactory make;
};

struct Moment {
  const char* name;
  // Sets up the transitions on the scene and draws one frame of it.
  std::function<void(SceneOn&)> draw;
};

// Both durations are set to the same value, so a transition advances the same whichever of the two
// it reads.
EffectStep Ms(int ms) {
  EffectStep step;
  step.frameMs = step.scaledMs = ms;
  return step;
}

const Moment kMoments[] = {
    {"static with shadows",
     [](SceneOn& s) {
       s.layers.DrawBackground(s.graphics);
       s.layers.DrawCharacters(s.graphics);
     }},
    {"cross-fade and character change half-way",
     [](SceneOn& s) {
       auto change = s.make.MakeBackgroundChange(320);
       // 160 of 320 ms puts the background change at half-way; the character change stands at 300
       // of 400 ms.
       change->Advance(Ms(160));
       auto characters = s.make.MakeCharacterChange(7, 400);
       characters->Advance(Ms(300));
       change->Draw(s.graphics);
       characters->Draw(s.graphics);
     }},
    {"three-band wipe and raster",
     [](SceneOn& s) {
       auto wipe = s.make.MakeBackgroundWipe(755);
       wipe->Advance(Ms(300));
       auto raster = s.make.MakeRaster(true, true, 20, 30, 2000);
       raster->Advance(Ms(400));
       wipe->Draw(s.graphics);
       raster->DrawCharacters(s.graphics);
     }},
    {"shaken off the tile grid under a half-way black fade",
     [](SceneOn& s) {
       // Tiles hang over every edge; the shadows and characters land between pixel columns of
       // the tile grid.
       s.layers.shakeX = 5;
       s.layers.shakeY = -3;
       // 250 of 500 ms leaves the black fade half-way.
       auto fade = s.make.MakeScreenEffect(ScreenEffectKind::kBlackOut, 500);
       fade->Advance(Ms(250));
       s.layers.DrawBackground(s.graphics);
       s.layers.DrawCharacters(s.graphics);
       fade->Draw(s.graphics);
     }},
    {"page effect with soft edges over a turn",
     [](SceneOn& s) {
       auto turn = s.make.MakeCharacterTurn(2, 400);
       turn->Advance(Ms(130));
       auto page = s.make.MakeScreenEffect(ScreenEffectKind::kPageOut, 500);
       page->Advance(Ms(250));
       s.layers.DrawBackground(s.graphics);
       turn->Draw(s.graphics);
       page->Draw(s.graphics);
     }},
};

class SceneBackendTest : public ::testing::TestWithParam<Moment> {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      GTEST_SKIP() << "no video driver (" << SDL_GetError() << "): run under xvfb-run";
    }
    // The GL attributes are set before the window is created so that the window can carry the
    // requested context.
    render::SetGlWindowAttributes();
    window_ = SDL_CreateWindow("scene test", 0, 0, render::kFrameWidth, render::kFrameHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << "no GL window: " << SDL_GetError();
    std::string error;
    gl_ = render::CreateGlRenderer(window_, &error);
    if (!gl_) GTEST_SKIP() << "no GL 3.3 core context: " << error;
  }
  void TearDown() override {
    // The renderer was made from window_, so it is reset before the window is destroyed.
    gl_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static std::vector<std::uint32_t> Frame(render::Renderer& renderer, const Moment& moment) {
    std::vector<std::uint32_t> pixels;
    // Each call builds its own scene, so every renderer gets textures of its own; the scene is
    // released when Frame returns, after ReadFrame.
    SceneOn scene(renderer);
    renderer.BeginFrame();
    renderer.Clear(0xFF000000);
    moment.draw(scene);
    renderer.EndFrame();
    renderer.ReadFrame(pixels);
    return pixels;
  }

  SDL_Window* window_ = nullptr;
  std::unique_ptr<render::Renderer> gl_;
};

TEST_P(SceneBackendTest, BothRenderersAgreeWithinOnePerChannel) {
  auto soft = render::CreateSoftRenderer();
  const auto expected = Frame(*soft, GetParam());
  const auto actual = Frame(*gl_, GetParam());
  ASSERT_EQ(expected.size(), actual.size());
  int worst = 0, where = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Shifts 0, 8 and 16 compare blue, green and red; the alpha byte is left out.
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = std::abs(static_cast<int>((expected[i] >> shift) & 255) -
                             static_cast<int>((actual[i] >> shift) & 255));
      // The strict comparison keeps the first pixel that reaches the largest difference.
      if (d > worst) {
        worst = d;
        where = static_cast<int>(i);
      }
    }
  }
  // The index is turned back into coordinates of the 800-pixel-wide frame.
  EXPECT_LE(worst, 1) << "at (" << where % 800 << ", " << where / 800 << ")";
}

INSTANTIATE_TEST_SUITE_P(Moments, SceneBackendTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             // Only letters and digits are kept, so "static with shadows" becomes
                             // "staticwithshadows". The cast to unsigned char keeps bytes above
                             // 127 valid for isalnum.
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace advrun::testing
