/*
 * Moves character slots between two points over a time set by distance and speed, and draws each
 * slot at an interpolated place. SlideIn, SlideOut and Move choose the start and end points and
 * call Start, which arms the slot's state. Advance adds scaled time, and X and Y turn elapsed over
 * total into a place. When a slide out finishes, the slot is switched to a buffer that has just
 * been cleared, so it stays visible but shows nothing.
 */
#include "scene/transitions/character_slide.h"

#include <cstdlib>

namespace advrun {
namespace {

// The x values a picture takes beyond the left and right sides of the 800-wide frame.
constexpr int kOffLeft = -512;
constexpr int kOffRight = 800;

// From the start towards the target after `elapsed` of `total` ms, never past it. The place is
// worked out in floating point and only then cut to an integer (towards zero), so a picture
// moving left or up stands a pixel further along than one whose travel alone was cut.
int Interpolate(int from, int to, int elapsed, int total) {
  // Once elapsed reaches the total, the exact target is returned; this also covers a total of 0.
  if (elapsed >= total) return to;
  const float moved = static_cast<float>(elapsed) * static_cast<float>(std::abs(to - from)) /
                      static_cast<float>(total);
  const float place = static_cast<float>(from) + (to >= from ? moved : -moved);
  // Example: 100 to 0 at 1 ms of 3 gives moved 33.3 and place 66.7, so 66 is returned.
  return static_cast<int>(place);
}

}  // namespace

void CharacterSlide::Start(int slot, int x0, int y0, int x1, int y1, int distance, int speed,
                           bool out) {
  SlotState& s = state_[static_cast<std::size_t>(slot)];
  s.active = true;
  s.out = out;
  s.x0 = x0;
  s.y0 = y0;
  s.x1 = x1;
  s.y1 = y1;
  // The time is counted in steps of 10 ms of `speed` pixels each.
  s.totalMs = speed > 0 ? static_cast<int>(static_cast<unsigned>(distance) /
                                           static_cast<unsigned>(speed)) * 10
                        : 0;
  // The total uses unsigned integer division, so 600 px at speed 7 is 85 steps, or 850 ms. A speed
  // of 0 or less gives 0, and the slide ends on the next Advance. Starting again replaces any
  // slide already running in the slot.
  s.elapsedMs = 0;
}

void CharacterSlide::SlideIn(int slot, SlideEdge edge, int position, int speed) {
  CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
  c.positionIndex = position;
  c.currentBuffer = c.Other();
  layers_.SetCharacterAlpha(slot, c.currentBuffer, 255);
  c.fadeAlpha = 255;
  c.visible = true;
  // This is read after positionIndex changes, so x is the target place.
  const int x = c.X();
  switch (edge) {
    case SlideEdge::kTop:
      Start(slot, x, 600, x, 0, 600, speed, false);
      break;
    case SlideEdge::kBottom:
      Start(slot, x, -608, x, 0, 608, speed, false);
      break;
    case SlideEdge::kLeft:
      // The distance is the gap between the off-screen x and the target, so the time grows with
      // how far the position lies from that edge.
      Start(slot, kOffLeft, 0, x, 0, std::abs(x - kOffLeft), speed, false);
      break;
    case SlideEdge::kRight:
      Start(slot, kOffRight, 0, x, 0, std::abs(kOffRight - x), speed, false);
      break;
  }
}

void CharacterSlide::SlideOut(int slot, SlideEdge edge, int speed) {
  // A slide out starts from the slot's present place and changes neither its buffer nor its
  // visibility until it ends.
  const int x = layers_.characters[static_cast<std::size_t>(slot)].X();
  switch (edge) {
    case SlideEdge::kTop:
      Start(slot, x, 0, x, -608, 608, speed, true);
      break;
    case SlideEdge::kBottom:
      Start(slot, x, 0, x, 608, 608, speed, true);
      break;
    case SlideEdge::kLeft:
      Start(slot, x, 0, kOffLeft, 0, std::abs(x - kOffLeft), speed, true);
      break;
    case SlideEdge::kRight:
      Start(slot, x, 0, kOffRight, 0, std::abs(kOffRight - x), speed, true);
      break;
  }
}

void CharacterSlide::Move(int slot, int position, int speed) {
  CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
  // from is read before the position changes, and X() afterwards gives the new place. A move to
  // the same position has distance 0.
  const int from = c.X();
  c.positionIndex = position;
  Start(slot, from, 0, c.X(), 0, std::abs(c.X() - from), speed, false);
}

int CharacterSlide::X(int slot) const {
  const SlotState& s = state_[static_cast<std::size_t>(slot)];
  // An idle slot stands at its position's x and at y 0.
  if (!s.active) return layers_.characters[static_cast<std::size_t>(slot)].X();
  return Interpolate(s.x0, s.x1, s.elapsedMs, s.totalMs);
}

int CharacterSlide::Y(int slot) const {
  const SlotState& s = state_[static_cast<std::size_t>(slot)];
  if (!s.active) return 0;
  return Interpolate(s.y0, s.y1, s.elapsedMs, s.totalMs);
}

bool CharacterSlide::Advance(const EffectStep& step) {
  bool running = false;
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    SlotState& s = state_[static_cast<std::size_t>(slot)];
    if (!s.active) continue;
    // Elapsed is not capped, because Interpolate returns the target once elapsed reaches the
    // total.
    s.elapsedMs = step.jump ? s.totalMs : s.elapsedMs + step.scaledMs;
    if (s.elapsedMs < s.totalMs) {
      running = true;
      continue;
    }
    s.active = false;
    if (s.out) {
      // Gone over the edge: the slot shows an empty buffer from now on.
      CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
      // The other buffer is cleared and its loaded name emptied before it becomes current.
      layers_.ClearCharacterImage(slot, c.Other());
      c.lastLoaded[static_cast<std::size_t>(c.Other())].clear();
      c.currentBuffer = c.Other();
    }
  }
  return !running;
}

void CharacterSlide::Draw(GraphicsContext& context) const {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    const CharacterSlot& c = layers_.characters[static_cast<std::size_t>(slot)];
    // Slides are drawn at full alpha, whatever fadeAlpha holds.
    if (c.visible) layers_.DrawSlot(context, slot, c.currentBuffer, X(slot), Y(slot), 255);
  }
}

}  // namespace advrun
