#pragma once
// What the story shows, for the story frame: the scene's background and characters, the text
// window, the overlay of the full-screen effects, the ending fade, and the scene's timed effects
// advanced by the frame's time. The story's end goes to whoever leaves the story.
#include <functional>

#include "graphics/sprite.h"
#include "scene/story_scene.h"
#include "scene/text_window/text_box.h"
#include "screens/story/story_ports.h"

namespace advrun {

class GraphicsContext;
class StoryOverlay;
class StoryMovie;

class StoryStage final : public StoryView {
 public:
  StoryStage(GraphicsContext& graphics, CTEXTBOX& textWindow, StoryScene& scene,
             std::function<void()> endStory)
      : graphics_(graphics), textWindow_(textWindow), scene_(scene),
        endStory_(std::move(endStory)) {}

  // The ending fade's sprite; made with the other resources once the device exists.
  void Init();

  void DrawScene(int elapsedMs) override;
  void DrawCharacters(int elapsedMs) override;
  // The story overlay draws the text window and its buttons over it.
  void SetOverlay(StoryOverlay* overlay) { overlay_ = overlay; }
  // The story's movie, drawn in place of the background while it plays.
  void SetMovie(const StoryMovie* movie) { movie_ = movie; }
  bool MovieHoldsStory() override;
  void DrawTextWindow(int elapsedMs) override;
  bool OverlayHoldsStory() const override;
  void DrawOverlay() override { scene_.DrawOverlay(graphics_); }
  void DrawFade(int alpha) override;
  void TickAnimation(std::uint32_t frameTime) override { scene_.TickAnimation(frameTime); }
  SceneEffectEvents UpdateSceneEffects(const EffectStep& step) override;
  void EndStory() override {
    if (endStory_) endStory_();
  }

 private:
  GraphicsContext& graphics_;
  CTEXTBOX& textWindow_;
  StoryScene& scene_;
  std::function<void()> endStory_;
  CSprite fade_;
  StoryOverlay* overlay_ = nullptr;
  const StoryMovie* movie_ = nullptr;
};

}  // namespace advrun
