#pragma once
// "@bg_change": the background cross-fade. Screen 1 is always drawn over screen 0, so its tile
// alpha decides what is seen: it fades in when the new picture is in screen 1 and out when the
// new picture is in screen 0. At the end the new picture's screen becomes current.
#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class BackgroundChange final : public Transition {
 public:
  // `durationMs` of 2 or more (shorter changes switch at once, without a transition).
  BackgroundChange(SceneLayers& layers, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  int Remaining() const { return remaining_; }

 private:
  void ApplyAlpha();

  SceneLayers& layers_;
  int remaining_;
  float rate_;
};

}  // namespace advrun
