/*
 * Fades chosen character slots in or out by stepping each slot's elapsed time and writing the
 * resulting alpha into both fadeAlpha and the layer alpha. Add replaces the slot's state, so a
 * slot that is already fading starts over. A fade-in first switches the slot to its other buffer
 * at alpha 0. Advance reports done when no slot is still running, and a finished fade-out hides
 * its slot, which Draw then skips.
 */
#include "scene/transitions/character_fade.h"

#include <algorithm>

namespace advrun {

CharacterFade::CharacterFade(SceneLayers& layers, unsigned slots, int durationMs, bool fadeIn)
    : layers_(layers) {
  Add(slots, durationMs, fadeIn);
}

void CharacterFade::Add(unsigned slots, int durationMs, bool fadeIn) {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    if (!(slots & (1u << slot))) continue;
    SlotState& s = state_[static_cast<std::size_t>(slot)];
    s = SlotState{true, fadeIn, std::max(durationMs, 0), 0};
    CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    if (fadeIn) c.currentBuffer = c.Other();
    c.fadeAlpha = fadeIn ? 0 : 255;
    layers_.SetCharacterAlpha(slot, c.currentBuffer, c.fadeAlpha);
    c.visible = true;
  }
}

bool CharacterFade::Advance(const EffectStep& step) {
  bool running = false;
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    SlotState& s = state_[static_cast<std::size_t>(slot)];
    if (!s.active) continue;
    // Elapsed is capped at the duration so the alpha never overshoots; a jump sets it straight to
    // the end.
    s.elapsed = step.jump ? s.duration : std::min(s.duration, s.elapsed + step.scaledMs);
    // Each alpha is the exact 255 x (time gone or time left) / N, cut to an integer: a fade-out
    // one millisecond in is already below 255.
    const int left = s.duration - s.elapsed;
    CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    // A zero duration goes straight to the end alpha and skips the division.
    if (s.duration <= 0) {
      c.fadeAlpha = s.fadeIn ? 255 : 0;
    } else {
      // The product is widened to long long before dividing so that large durations cannot
      // overflow. Example: a 300 ms fade-in, 100 ms in, gives 100 x 255 / 300 = 85.
      c.fadeAlpha =
          static_cast<int>(static_cast<long long>(s.fadeIn ? s.elapsed : left) * 255 / s.duration);
    }
    layers_.SetCharacterAlpha(slot, c.currentBuffer, c.fadeAlpha);
    if (s.elapsed < s.duration) {
      running = true;
      continue;
    }
    s.active = false;
    // Only a fade-out hides the slot; a finished fade-in stays visible at 255.
    if (!s.fadeIn) c.visible = false;
  }
  return !running;
}

void CharacterFade::Draw(GraphicsContext& context) const {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    const CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    if (c.visible) layers_.DrawSlot(context, slot, c.currentBuffer, c.X(), 0, c.fadeAlpha);
  }
}

}  // namespace advrun
