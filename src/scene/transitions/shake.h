#pragma once
// "@effect_quake": the whole scene shakes along one axis, 20 swings that die away over the given
// time, at most 8 pixels from its place. It only moves the layers; it draws nothing of its own.
#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class Shake final : public Transition {
 public:
  enum Axis { kVertical = 0, kHorizontal = 1 };

  Shake(SceneLayers& layers, Axis axis, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext&) const override {}

 private:
  // Sets the layers' offsets for the time gone (none once the time is up).
  void Place();

  SceneLayers& layers_;
  Axis axis_;
  int duration_;
  int elapsed_ = 0;
};

}  // namespace advrun
