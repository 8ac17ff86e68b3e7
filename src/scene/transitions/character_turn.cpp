/*
 * Turns chosen character slots like a card, from the current buffer to the other one. Add arms a
 * slot with its duration and makes the other buffer fully opaque. Advance adds scaled time and
 * makes the other buffer current at the end. Draw squeezes each turning slot's tiles sideways
 * about a fixed centre by |cos(progress x pi)|. It shows the current buffer before the halfway
 * point and the other buffer after it.
 */
#include "scene/transitions/character_turn.h"

#include <algorithm>
#include <cmath>

namespace advrun {

CharacterTurn::CharacterTurn(SceneLayers& layers, unsigned slots, int durationMs)
    : layers_(layers) {
  Add(slots, durationMs);
}

void CharacterTurn::Add(unsigned slots, int durationMs) {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    if (!(slots & (1u << slot))) continue;
    state_[static_cast<std::size_t>(slot)] = SlotState{true, std::max(durationMs, 0), 0};
    CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    layers_.SetCharacterAlpha(slot, c.Other(), 255);
    c.visible = true;
  }
}

float CharacterTurn::Progress(int slot) const {
  const SlotState& s = state_[static_cast<std::size_t>(slot)];
  // Idle slots and zero-length turns read as finished, which also keeps the division below safe
  // from zero.
  if (!s.active || s.duration <= 0) return 1.0f;
  return std::clamp(static_cast<float>(s.elapsed) / static_cast<float>(s.duration), 0.0f, 1.0f);
}

bool CharacterTurn::Advance(const EffectStep& step) {
  bool running = false;
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    SlotState& s = state_[static_cast<std::size_t>(slot)];
    if (!s.active) continue;
    // Elapsed can pass the duration here; Progress clamps it to 1.
    s.elapsed = step.jump ? s.duration : s.elapsed + step.scaledMs;
    if (s.elapsed < s.duration) {
      running = true;
      continue;
    }
    s.active = false;
    CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    c.currentBuffer = c.Other();
    c.fadeAlpha = 255;
  }
  return !running;
}

void CharacterTurn::Draw(GraphicsContext& context) const {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    const CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    if (!c.visible) continue;
    if (!Turning(slot)) {
      layers_.DrawSlot(context, slot, c.currentBuffer, c.X(), 0, 255);
      continue;
    }
    // The width follows the cosine of the turning angle; past the half the back shows.
    const float p = Progress(slot);
    // Example: at progress 0.25 the width factor is about 0.71, at 0.5 it is 0, and at 0.75 it is
    // about 0.71 again.
    const float width = std::fabs(std::cos(p * 3.14159265f));
    const int buffer = p < 0.5f ? c.currentBuffer : c.Other();
    const TileGrid& grid = c.buffers[static_cast<std::size_t>(buffer)];
    // Tiles are placed by column minus 16 from this centre, so the left edge of column 16 sits on
    // it and the picture narrows evenly on both sides. At full width the offsets cancel whenever
    // 16 x kTileSide equals 256.
    const float centre = static_cast<float>(c.X() + layers_.shakeX) + 256.0f;
    // Only the width shrinks; every tile keeps its full height.
    const float tileWidth = kTileSide * width;
    const float top = static_cast<float>(layers_.shakeY);
    for (int t = 0; t < grid.TileCount(); ++t) {
      const float x = centre + (static_cast<float>(t % grid.Columns()) - 16.0f) * tileWidth;
      const float y = top + static_cast<float>(kTileSide * (t / grid.Columns()));
      const PointF corners[4] = {
          {x, y}, {x + tileWidth, y}, {x, y + kTileSide}, {x + tileWidth, y + kTileSide}};
      grid.DrawTileCorners(context, t, corners, 255, 0);
    }
  }
}

}  // namespace advrun
