/*
 * Builds each story-scene transition as a heap object the caller owns through std::unique_ptr.
 * Every maker that needs the layers passes the same SceneLayers the factory was made with. Each
 * method only forwards its parameters to the matching constructor, and the factory holds no state
 * beyond that one reference.
 */
#pragma once
// Makes every transition of the story scene over one set of layers, so each family is built from
// its parameters in one place (and tests build them the same way the scene does).
#include <memory>

#include "scene/layers/scene_layers.h"
#include "scene/transitions/background_change.h"
#include "scene/transitions/background_scroll.h"
#include "scene/transitions/background_wipe.h"
#include "scene/transitions/character_change.h"
#include "scene/transitions/character_fade.h"
#include "scene/transitions/character_slide.h"
#include "scene/transitions/character_turn.h"
#include "scene/transitions/raster.h"
#include "scene/transitions/screen_effect.h"
#include "scene/transitions/shake.h"

namespace advrun {

class TransitionFactory {
 public:
  // Keeps only a reference, so the layers must outlive the factory and its transitions; Shake, for
  // one, stores the same reference and changes its offsets on every Advance.
  explicit TransitionFactory(SceneLayers& layers) : layers_(layers) {}

  // Each maker returns the concrete type rather than Transition, so the caller can still reach
  // type-specific members before storing it as a Transition.
  std::unique_ptr<BackgroundChange> MakeBackgroundChange(int durationMs) const {
    return std::make_unique<BackgroundChange>(layers_, durationMs);
  }
  std::unique_ptr<BackgroundScroll> MakeBackgroundScroll(BackgroundScroll::Direction direction,
                                                         int durationMs) const {
    return std::make_unique<BackgroundScroll>(layers_, direction, durationMs);
  }
  std::unique_ptr<BackgroundWipe> MakeBackgroundWipe(int durationMs) const {
    return std::make_unique<BackgroundWipe>(layers_, durationMs);
  }
  std::unique_ptr<Raster> MakeRaster(bool background, bool characters, int rowStep, int growth,
                                     int durationMs) const {
    return std::make_unique<Raster>(layers_, background, characters, rowStep, growth, durationMs);
  }
  std::unique_ptr<Shake> MakeShake(Shake::Axis axis, int durationMs) const {
    return std::make_unique<Shake>(layers_, axis, durationMs);
  }
  std::unique_ptr<CharacterChange> MakeCharacterChange(unsigned slots, int durationMs) const {
    return std::make_unique<CharacterChange>(layers_, slots, durationMs);
  }
  std::unique_ptr<CharacterFade> MakeCharacterFade(unsigned slots, int durationMs,
                                                   bool fadeIn) const {
    return std::make_unique<CharacterFade>(layers_, slots, durationMs, fadeIn);
  }
  std::unique_ptr<CharacterSlide> MakeCharacterSlide() const {
    return std::make_unique<CharacterSlide>(layers_);
  }
  std::unique_ptr<CharacterTurn> MakeCharacterTurn(unsigned slots, int durationMs) const {
    return std::make_unique<CharacterTurn>(layers_, slots, durationMs);
  }
  // This is the one maker that passes no layers: a screen effect draws its own overlay over the
  // whole frame.
  std::unique_ptr<ScreenEffect> MakeScreenEffect(ScreenEffectKind kind, int durationMs) const {
    return std::make_unique<ScreenEffect>(kind, durationMs);
  }

 private:
  SceneLayers& layers_;
};

}  // namespace advrun
