#pragma once
// "@bg_wipe3": the old picture clears tile by tile in three bands, the top and bottom bands from
// right to left and the middle band from left to right, uncovering the new picture underneath.
#include <array>

#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class BackgroundWipe final : public Transition {
 public:
  BackgroundWipe(SceneLayers& layers, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  float TileValue(int column, int row) const { return values_[row * kBackgroundColumns + column]; }

 private:
  SceneLayers& layers_;
  std::array<float, kBackgroundColumns * kLayerRows> values_{};
  float countdown_;
  float rate_;
};

}  // namespace advrun
