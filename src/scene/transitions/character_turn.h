#pragma once
// "@chr_turn": a slot turns round like a card to show the picture loaded into its other buffer.
// The picture narrows to an edge-on line over the first half of the time, then the new picture
// widens from it; at the end the slot shows the new buffer.
#include <array>

#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class CharacterTurn final : public Transition {
 public:
  CharacterTurn(SceneLayers& layers, unsigned slots, int durationMs);
  void Add(unsigned slots, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  bool Turning(int slot) const { return state_[static_cast<std::size_t>(slot)].active; }
  // How far the turn has come (0 to 1).
  float Progress(int slot) const;

 private:
  struct SlotState {
    bool active = false;
    int duration = 0;
    int elapsed = 0;
  };

  SceneLayers& layers_;
  std::array<SlotState, kCharacterSlots> state_{};
};

}  // namespace advrun
