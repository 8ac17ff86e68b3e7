#pragma once
// The real story scene drawn into the CPU renderer on a fixed clock, for the transition tables:
// pictures are put straight into the layers (no package needed), each frame is drawn the way the
// story draws it (background, characters, then the overlay) and then advanced by the frame time.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/render/renderer.h"
#include "scene/story_scene.h"
#include "storage/pack_file.h"

namespace advrun::testing {

// A background whose every pixel tells where it came from: red = x mod 256, green = y mod 256,
// blue = 128 x screen + 32 x (x / 256) + 8 x (y / 256). Decode reads a frame pixel back.
std::vector<std::uint32_t> PositionCodedBackground(int screen);
struct PictureSource {
  int screen = -1;
  int x = -1;
  int y = -1;
};
PictureSource Decode(std::uint32_t pixel);

// A 512x600 character picture: opaque `rgb` in picture columns [left, right), all rows.
std::vector<std::uint32_t> CharacterBlock(std::uint32_t rgb, int left = 0, int right = 512);

int Red(std::uint32_t argb);
int Green(std::uint32_t argb);
int Blue(std::uint32_t argb);

class SceneCanvas {
 public:
  SceneCanvas();
  ~SceneCanvas();

  void PaintBackground(int screen, const std::vector<std::uint32_t>& pixels800x600);
  void PaintCharacter(int slot, int buffer, const std::vector<std::uint32_t>& pixels512x600);
  // Slot shown at `position` with its current buffer, no shadow (so colours stay plain).
  void ShowCharacter(int slot, int position);

  // One story frame: draw, then advance every effect by `frameMs` under the effect-speed rule;
  // the clock moves on by the frame.
  void Frame(int frameMs, EffectSpeed speed = EffectSpeed::kNormal, bool skipKey = false,
             bool ending = false);
  // Frames of `frameMs` until `totalMs` have passed (the last one shorter when it does not
  // divide).
  void Run(int totalMs, int frameMs = 10, EffectSpeed speed = EffectSpeed::kNormal,
           bool skipKey = false, bool ending = false);
  // Draws the scene as it stands now, without advancing it.
  void Draw();
  std::uint32_t Pixel(int x, int y) const { return frame_[static_cast<std::size_t>(y) * 800 + x]; }

  std::uint64_t now = 1000;
  SceneFrameEvents lastEvents;
  std::unique_ptr<render::Renderer> renderer;
  GraphicsContext graphics;
  GamePackages packages;
  StoryScene scene;

 private:
  std::vector<std::uint32_t> frame_;
};

}  // namespace advrun::testing
