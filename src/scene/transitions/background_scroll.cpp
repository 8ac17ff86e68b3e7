/*
 * Slides the background's current screen out of the 800x600 frame while the other screen slides in
 * beside it along one axis. The constructor fixes the travel length and a speed in pixels per
 * millisecond. Advance adds scaled frame time to the distance and, once the full length is
 * reached, makes the other screen current. Draw places both screens from that distance.
 */
#include "scene/transitions/background_scroll.h"

#include <algorithm>

namespace advrun {

BackgroundScroll::BackgroundScroll(SceneLayers& layers, Direction direction, int durationMs)
    : layers_(layers),
      direction_(direction),
      length_(direction == kUp || direction == kDown ? 600.0f : 800.0f),
      // A duration of 0 or less crosses the whole frame in the first frame.
      speed_(durationMs > 0 ? length_ / static_cast<float>(durationMs) : length_) {
  // Both screens start fully opaque, so the incoming one shows solid while it moves.
  layers_.background.screens[0].SetAlpha(255);
  layers_.background.screens[1].SetAlpha(255);
}

bool BackgroundScroll::Advance(const EffectStep& step) {
  // A jump lands at the end only while skippable_ is set; otherwise the distance grows by scaledMs
  // x speed, capped at length_.
  distance_ = (step.jump && skippable_)
                  ? length_
                  : std::min(length_, distance_ + static_cast<float>(step.scaledMs) * speed_);
  if (distance_ < length_) return false;
  layers_.background.currentScreen = layers_.background.Other();
  layers_.SetBackgroundAlpha(255);
  return true;
}

void BackgroundScroll::Draw(GraphicsContext& context) const {
  const int d = static_cast<int>(distance_);
  int outX = 0, outY = 0, inX = 0, inY = 0;
  switch (direction_) {
    case kUp:
      outY = -d;
      // Example: up over 1000 ms has speed 0.6; after 500 ms the distance is 300, so the old
      // screen stands at y -300 and the new one at 300.
      inY = 600 - d;
      break;
    case kDown:
      outY = d;
      inY = d - 600;
      break;
    case kLeft:
      outX = -d;
      inX = 800 - d;
      break;
    case kRight:
      outX = d;
      inX = d - 800;
      break;
  }
  const BackgroundScreens& bg = layers_.background;
  layers_.DrawScreen(context, bg.currentScreen, outX, outY);
  layers_.DrawScreen(context, bg.Other(), inX, inY);
}

}  // namespace advrun
