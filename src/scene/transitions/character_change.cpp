/*
 * Cross-fades chosen character slots from their current buffer to their other buffer in two
 * phases. Add arms a slot's counters and sets the other buffer's alpha to 0. Advance runs phase1
 * down first (the new picture fading in), then phase2 (the old one fading out). When both phases
 * are below 1, it makes the other buffer current at full alpha. Draw paints each changing slot's
 * old picture and then its new one, at the alphas given by OldAlpha and NewAlpha.
 */
#include "scene/transitions/character_change.h"

#include <algorithm>

namespace advrun {

CharacterChange::CharacterChange(SceneLayers& layers, unsigned slots, int durationMs)
    : layers_(layers) {
  Add(slots, durationMs);
}

void CharacterChange::Add(unsigned slots, int durationMs) {
  const float n = static_cast<float>(std::max(durationMs, 0));
  // Negative durations count as 0, and the half uses integer division, so 1001 ms gives a second
  // phase of 500.
  const float half = static_cast<float>(std::max(durationMs, 0) / 2);
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    if (!(slots & (1u << slot))) continue;
    SlotState& s = state_[static_cast<std::size_t>(slot)];
    s.active = true;
    s.phase1 = n;
    // A zero-length phase gets rate 0, which avoids a division by zero and makes its alpha read as
    // finished.
    s.rate1 = n > 0 ? 255.0f / n : 0.0f;
    s.phase2 = half;
    s.rate2 = half > 0 ? 255.0f / half : 0.0f;
    CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    layers_.SetCharacterAlpha(slot, c.Other(), 0);
    c.visible = true;
  }
}

int CharacterChange::OldAlpha(int slot) const {
  const SlotState& s = state_[static_cast<std::size_t>(slot)];
  // The old picture stays at 255 throughout phase1. Example: 1000 ms, 250 ms left in phase2, rate2
  // 0.51, gives 127.
  if (!s.active || s.phase1 >= 1.0f) return 255;
  return std::clamp(static_cast<int>(s.phase2 * s.rate2), 0, 255);
}

int CharacterChange::NewAlpha(int slot) const {
  const SlotState& s = state_[static_cast<std::size_t>(slot)];
  // phase1 x rate1 is the part of the fade still to come. Example: 1000 ms with 400 ms gone gives
  // 255 - 153 = 102.
  return std::clamp(255 - static_cast<int>(s.phase1 * s.rate1), 0, 255);
}

bool CharacterChange::Advance(const EffectStep& step) {
  bool running = false;
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    SlotState& s = state_[static_cast<std::size_t>(slot)];
    if (!s.active) continue;
    if (step.jump) {
      s.phase1 = s.phase2 = 0.0f;
    } else if (s.phase1 >= 1.0f) {
      s.phase1 -= static_cast<float>(step.scaledMs);
    } else {
      s.phase2 -= static_cast<float>(step.scaledMs);
    }
    if (s.phase1 < 1.0f && s.phase2 < 1.0f) {
      s.active = false;
      CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
      c.currentBuffer = c.Other();
      layers_.SetCharacterAlpha(slot, c.currentBuffer, 255);
      c.fadeAlpha = 255;
    } else {
      running = true;
    }
  }
  // True only when no slot is still changing, which includes the case where no slot was active at
  // all.
  return !running;
}

void CharacterChange::Draw(GraphicsContext& context) const {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    const CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    if (!c.visible) continue;
    if (!Changing(slot)) {
      layers_.DrawSlot(context, slot, c.currentBuffer, c.X(), 0, 255);
      continue;
    }
    layers_.DrawSlot(context, slot, c.currentBuffer, c.X(), 0, OldAlpha(slot));
    layers_.DrawSlot(context, slot, c.Other(), c.X(), 0, NewAlpha(slot));
  }
}

}  // namespace advrun
