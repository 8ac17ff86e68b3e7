/*
 * Builds test pictures and drives the real story scene in the software renderer on a clock the
 * test owns. The constructor hands the scene a lambda that reads `now`, so moving `now` is what
 * moves the scene's time. The paint methods cut raw pixels into tile pages and upload them
 * straight into the scene's layers. Draw renders in story order and copies the result into
 * `frame_`, which Pixel reads, so Pixel sees only what the last Draw left. Frame draws before
 * advancing; Run only advances.
 */
#include "scene/transitions/scene_canvas.h"

#include <algorithm>

namespace advrun::testing {

std::vector<std::uint32_t> PositionCodedBackground(int screen) {
  std::vector<std::uint32_t> pixels(800 * 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      // Example: screen 1, x 300, y 500 gives blue 128 + 32 + 8 = 168, red 44 and green 244, which
      // Decode turns back into screen 1, x 300, y 500.
      const std::uint32_t blue = 128u * screen + 32u * (x / 256) + 8u * (y / 256);
      pixels[static_cast<std::size_t>(y) * 800 + x] =
          0xFF000000u | (x % 256u) << 16 | (y % 256u) << 8 | blue;
    }
  }
  return pixels;
}

PictureSource Decode(std::uint32_t pixel) {
  const int blue = Blue(pixel);
  return {blue / 128, (blue % 128) / 32 * 256 + Red(pixel), (blue % 32) / 8 * 256 + Green(pixel)};
}

std::vector<std::uint32_t> CharacterBlock(std::uint32_t rgb, int left, int right) {
  // Columns outside [left, right) stay zero, which is fully transparent.
  std::vector<std::uint32_t> pixels(512 * 600, 0);
  for (int y = 0; y < 600; ++y) {
    for (int x = left; x < right; ++x) {
      pixels[static_cast<std::size_t>(y) * 512 + x] = 0xFF000000u | rgb;
    }
  }
  return pixels;
}

int Red(std::uint32_t argb) { return static_cast<int>((argb >> 16) & 255); }
int Green(std::uint32_t argb) { return static_cast<int>((argb >> 8) & 255); }
int Blue(std::uint32_t argb) { return static_cast<int>(argb & 255); }

SceneCanvas::SceneCanvas()
    : renderer(render::CreateSoftRenderer()),
      graphics(renderer.get()),
      scene(packages, [this] { return now; }) {
  // Create runs only after every member is built, since it takes the finished graphics context.
  scene.Create(graphics);
}

SceneCanvas::~SceneCanvas() { scene.Release(); }

void SceneCanvas::PaintBackground(int screen, const std::vector<std::uint32_t>& pixels) {
  scene.Layers().background.screens[static_cast<std::size_t>(screen)].Upload(
      CutIntoTilePages(pixels.data(), 800, 600, kBackgroundColumns, kLayerRows));
}

void SceneCanvas::PaintCharacter(int slot, int buffer, const std::vector<std::uint32_t>& pixels) {
  scene.Layers()
      .characters[static_cast<std::size_t>(slot)]
      .buffers[static_cast<std::size_t>(buffer)]
      .Upload(CutIntoTilePages(pixels.data(), 512, 600, kCharacterColumns, kLayerRows));
}

void SceneCanvas::ShowCharacter(int slot, int position) {
  scene.SetCharacterPosition(slot, position);
  scene.SetCharacterVisible(slot, true);
  scene.SetCharacterShadow(slot, false);
}

void SceneCanvas::Draw() {
  renderer->BeginFrame();
  renderer->Clear(0xFF000000);
  graphics.UnbindTexture();
  scene.DrawBackground(graphics);
  scene.DrawCharacters(graphics);
  scene.DrawOverlay(graphics);
  renderer->EndFrame();
  renderer->ReadFrame(frame_);
}

void SceneCanvas::Frame(int frameMs, EffectSpeed speed, bool skipKey, bool ending) {
  Draw();
  // The clock moves before Advance, so the step carries the time at the end of the frame.
  now += static_cast<std::uint64_t>(frameMs);
  lastEvents = scene.Advance(EffectStep::For(frameMs, speed, skipKey, ending, now));
}

void SceneCanvas::Run(int totalMs, int frameMs, EffectSpeed speed, bool skipKey, bool ending) {
  for (int done = 0; done < totalMs; done += frameMs) {
    // The last step is shortened: 1000 ms in 16 ms frames gives 62 full frames, then one of 8 ms.
    const int ms = std::min(frameMs, totalMs - done);
    now += static_cast<std::uint64_t>(ms);
    lastEvents = scene.Advance(EffectStep::For(ms, speed, skipKey, ending, now));
  }
}

}  // namespace advrun::testing
