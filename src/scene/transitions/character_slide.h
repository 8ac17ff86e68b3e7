#pragma once
// "@chr_slide_in" / "@chr_slide_out": a slot moves in from an edge of the frame to its position,
// or from its position out over an edge, at a speed in pixels per 10 ms. "@chr_move" uses the
// same motion between two positions. A slot that has slid out shows nothing afterwards.
#include <array>

#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

enum class SlideEdge { kTop, kBottom, kLeft, kRight };

class CharacterSlide final : public Transition {
 public:
  explicit CharacterSlide(SceneLayers& layers) : layers_(layers) {}

  // The slot shows its newly loaded buffer, takes `position` and moves in from `edge`.
  void SlideIn(int slot, SlideEdge edge, int position, int speed);
  void SlideOut(int slot, SlideEdge edge, int speed);
  // Moves a shown slot from its position to another.
  void Move(int slot, int position, int speed);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  bool Sliding(int slot) const { return state_[static_cast<std::size_t>(slot)].active; }
  // Where the slot's picture stands this frame.
  int X(int slot) const;
  int Y(int slot) const;
  int TotalMs(int slot) const { return state_[static_cast<std::size_t>(slot)].totalMs; }

 private:
  struct SlotState {
    bool active = false;
    bool out = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int totalMs = 0;
    int elapsedMs = 0;
  };

  void Start(int slot, int x0, int y0, int x1, int y1, int distance, int speed, bool out);

  SceneLayers& layers_;
  std::array<SlotState, kCharacterSlots> state_{};
};

}  // namespace advrun
