#pragma once
// "@chr_change": a slot's new picture (loaded into its other buffer) fades in over the old one,
// then the old one fades out from under it in half the time; the slot then shows the new buffer.
// A change of 1000 ms lasts 1500 ms in all. Slots without a change are drawn as they stand.
#include <array>

#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class CharacterChange final : public Transition {
 public:
  // `slots`: bit 0 "A", bit 1 "B", bit 2 "C". Slots already changing start again.
  CharacterChange(SceneLayers& layers, unsigned slots, int durationMs);
  void Add(unsigned slots, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  // The alphas slot `slot` is drawn with this frame: the old picture and the new one.
  int OldAlpha(int slot) const;
  int NewAlpha(int slot) const;
  bool Changing(int slot) const { return state_[static_cast<std::size_t>(slot)].active; }

 private:
  struct SlotState {
    bool active = false;
    float phase1 = 0, rate1 = 0;  // the new picture fades in
    float phase2 = 0, rate2 = 0;  // then the old one fades out
  };

  SceneLayers& layers_;
  std::array<SlotState, kCharacterSlots> state_{};
};

}  // namespace advrun
