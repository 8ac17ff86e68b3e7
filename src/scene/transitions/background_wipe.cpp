/*
 * Clears the old background tile by tile over the new one. Each tile holds a value that starts at
 * 255 or higher and falls by the same amount every frame. Draw paints the incoming screen opaque
 * and the outgoing one over it at that value clamped to 0..255, so a tile starts to clear once its
 * value drops below 255. Advance swaps the current screen when a countdown on the unscaled frame
 * time runs out or a jump arrives.
 */
#include "scene/transitions/background_wipe.h"

#include <algorithm>

namespace advrun {

BackgroundWipe::BackgroundWipe(SceneLayers& layers, int durationMs)
    : layers_(layers),
      countdown_(static_cast<float>(durationMs)),
      rate_(durationMs > 0 ? 755.0f / static_cast<float>(durationMs) : 755.0f) {
  for (int row = 0; row < kLayerRows; ++row) {
    const bool middleBand = row >= 12 && row <= 25;
    for (int column = 0; column < kBackgroundColumns; ++column) {
      // Middle rows start at 255 + 10 x column and the other rows at 255 + 10 x (49 - column), so
      // the start values range from 255 to 745 and the lowest clear first.
      values_[row * kBackgroundColumns + column] =
          255.0f + 10.0f * static_cast<float>(middleBand ? column : 49 - column);
    }
  }
}

bool BackgroundWipe::Advance(const EffectStep& step) {
  // The fall is cut to whole units before it is applied. Example: 1000 ms gives a rate of 0.755,
  // so a 16 ms step lowers every value by 12.
  const float fall = static_cast<float>(static_cast<int>(static_cast<float>(step.scaledMs) * rate_));
  for (float& value : values_) value -= fall;
  countdown_ -= static_cast<float>(step.frameMs);
  // The countdown uses frameMs rather than scaledMs, so double speed makes the tiles fall faster
  // but does not end the wipe sooner.
  if (countdown_ >= 0.0f && !step.jump) return false;
  BackgroundScreens& bg = layers_.background;
  bg.currentScreen = bg.Other();
  layers_.SetBackgroundAlpha(255);
  return true;
}

void BackgroundWipe::Draw(GraphicsContext& context) const {
  const BackgroundScreens& bg = layers_.background;
  const TileGrid& incoming = bg.screens[static_cast<std::size_t>(bg.Other())];
  const TileGrid& outgoing = bg.screens[static_cast<std::size_t>(bg.currentScreen)];
  const float dx = static_cast<float>(layers_.shakeX);
  const float dy = static_cast<float>(layers_.shakeY);
  for (int t = 0; t < incoming.TileCount(); ++t) {
    const float x = dx + static_cast<float>(kTileSide * (t % kBackgroundColumns));
    const float y = dy + static_cast<float>(kTileSide * (t / kBackgroundColumns));
    incoming.DrawTile(context, t, x, y, 255, 0);
    outgoing.DrawTile(context, t, x, y, std::clamp(static_cast<int>(values_[t]), 0, 255), 0);
  }
}

}  // namespace advrun
