#pragma once
// "@effect_white_in/out", "@effect_black_in/out", "@effect_wipe3_in/out", "@effect_page_in/out":
// a white or black overlay over the whole frame (text window included) that fades in or out, or
// that sweeps across in soft-edged bands (wipe) or diagonally (page). An "in" effect reveals the
// scene; an "out" effect leaves the frame covered until another effect replaces it.
#include <array>

#include "graphics/sprite.h"
#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

enum class ScreenEffectKind {
  kWhiteIn = 0,
  kWhiteOut = 1,
  kBlackIn = 2,
  kBlackOut = 3,
  kWipeIn = 4,
  kWipeOut = 5,
  kPageIn = 6,
  kPageOut = 7,
};

class ScreenEffect final : public Transition {
 public:
  ScreenEffect(ScreenEffectKind kind, int durationMs);

  bool Advance(const EffectStep& step) override;
  void Draw(GraphicsContext& context) const override;

  ScreenEffectKind Kind() const { return kind_; }
  bool IsIn() const { return static_cast<int>(kind_) % 2 == 0; }
  // How much the overlay covers at the given grid sample (0-255): the fades are uniform.
  int Cover(int column, int row) const;

 private:
  bool IsTiled() const { return static_cast<int>(kind_) >= 4; }

  ScreenEffectKind kind_;
  float rate_;
  int elapsed_ = 0;
  int value_ = 0;       // fades: how far along (0-256)
  float countdown_ = 0;  // tiled kinds
  std::array<float, kBackgroundColumns * kLayerRows> grid_{};
  mutable CSprite overlay_;
};

// The cover an ended "out" effect leaves: the whole frame in white or black.
void DrawCover(GraphicsContext& context, bool white);

}  // namespace advrun
