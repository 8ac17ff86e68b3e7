/*
 * Cross-fades the background by setting screen 1's alpha from the time left on each step, then
 * switches the current screen once the time runs out or a jump is requested.
 */
#include "scene/transitions/background_change.h"

namespace advrun {

BackgroundChange::BackgroundChange(SceneLayers& layers, int durationMs)
    : layers_(layers), remaining_(durationMs), rate_(255.0f / static_cast<float>(durationMs)) {
  ApplyAlpha();
}

void BackgroundChange::ApplyAlpha() {
  // With 250 of 500 ms left, h is 127: screen 1 gets 127 when it is current, otherwise 128.
  const int h = static_cast<int>(static_cast<float>(remaining_) * rate_);
  layers_.background.screens[1].SetAlpha(layers_.background.currentScreen == 1 ? h : 255 - h);
}

bool BackgroundChange::Advance(const EffectStep& step) {
  // A jump finishes the change on this step.
  remaining_ = step.jump ? 0 : remaining_ - step.scaledMs;
  if (remaining_ > 0) {
    ApplyAlpha();
    return false;
  }
  BackgroundScreens& bg = layers_.background;
  bg.screens[1].SetAlpha(bg.currentScreen == 1 ? 0 : 255);
  bg.currentScreen = bg.Other();
  return true;
}

void BackgroundChange::Draw(GraphicsContext& context) const {
  layers_.DrawScreen(context, 0, 0, 0);
  layers_.DrawScreen(context, 1, 0, 0);
}

}  // namespace advrun
