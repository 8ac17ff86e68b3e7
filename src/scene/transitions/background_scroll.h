#pragma once
// "@bg_scroll": the current picture moves out of the frame while the new one (in the other
// screen) moves in behind it, up, down, left or right, over the given time. "@bg_sync" makes the
// story wait for it; skipping then lands it at once.
#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class BackgroundScroll final : public Transition {
 public:
  enum Direction { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

  BackgroundScroll(SceneLayers& layers, Direction direction, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  void MarkSkippable() { skippable_ = true; }
  float Distance() const { return distance_; }
  float Length() const { return length_; }

 private:
  SceneLayers& layers_;
  Direction direction_;
  float length_;
  float speed_;  // pixels per millisecond
  float distance_ = 0.0f;
  bool skippable_ = true;
};

}  // namespace advrun
