#pragma once
// "@chr_fade_in" / "@chr_fade_out": a slot's picture fades in (the newly loaded buffer becomes
// current first) or out (the slot is hidden at the end). Slots without a fade are drawn at the
// alpha their last fade left.
#include <array>

#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class CharacterFade final : public Transition {
 public:
  CharacterFade(SceneLayers& layers, unsigned slots, int durationMs, bool fadeIn);
  void Add(unsigned slots, int durationMs, bool fadeIn);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  bool Fading(int slot) const { return state_[static_cast<std::size_t>(slot)].active; }

 private:
  struct SlotState {
    bool active = false;
    bool fadeIn = true;
    int duration = 0;
    int elapsed = 0;
  };

  SceneLayers& layers_;
  std::array<SlotState, kCharacterSlots> state_{};
};

}  // namespace advrun
