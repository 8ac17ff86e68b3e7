#pragma once
// The heaviest story frame, built through the game's own objects: a StoryScene whose pictures come
// from packages (decoded and tiled by the scene's loader), caught half-way through a background
// cross-fade and a change of all three characters (with shadows), under a full text window and a
// half-way black fade. Shared by the renderer benchmarks of both backends.
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/render/renderer.h"
#include "scene/story_scene.h"
#include "scene/text_window/text_box.h"
#include "storage/pack_file.h"

namespace advrun::bench {

class HeaviestStoryFrame {
 public:
  // Loads everything onto `renderer`; the moment is set up once and stays frozen.
  explicit HeaviestStoryFrame(render::Renderer& renderer);
  ~HeaviestStoryFrame();

  // One frame as the story draws it: background, characters, text window, overlay.
  void Draw();

  GraphicsContext& Context() { return context_; }

 private:
  std::vector<std::string> packageFiles_;
  GamePackages packages_;
  GraphicsContext context_;
  std::unique_ptr<StoryScene> scene_;
  CTEXTBOX textBox_;
};

}  // namespace advrun::bench
