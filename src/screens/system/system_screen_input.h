#pragma once
// The decision rule every system screen shares: items are hit-tested with the pointer taken as a
// small box at the cursor; an item is decided by a left click while the pointer hits an item this
// frame, or by Space/Enter/keypad Enter, which act on the item last pointed at. Nothing is decided
// while Alt+Enter is held, the window is inactive or a question is open (IsTriggered's own rules).
// Cancel is a right click inside the window, or Escape.
#include "platform/core/geometry/rect.h"
#include "platform/input/game_frame.h"

namespace advrun {

class SystemScreenInput {
 public:
  // The title uses a 4x4 pointer box, the other screens 8x8.
  SystemScreenInput(GameFrame& frame, int pointerBox) : frame_(frame), box_(pointerBox) {}

  // True when the pointer box (top-left corner at the cursor) overlaps `item`. An item hit this
  // frame is remembered for Decided.
  bool Hits(const Rect& item) {
    if (!frame_.cursorInside) return false;
    const int x = frame_.cursorPos.x;
    const int y = frame_.cursorPos.y;
    const bool hit = x < item.right && item.left < x + box_ && y < item.bottom && item.top < y + box_;
    hitThisFrame_ = hitThisFrame_ || hit;
    return hit;
  }

  // Ask once per frame, after the hit tests of that frame.
  bool Decided() {
    const bool byMouse = hitThisFrame_ && frame_.IsTriggered(kTriggerConfirm, &kMouseOnly);
    const bool byKey = !byMouse && frame_.IsTriggered(kTriggerConfirm, &kKeyboardOnly);
    hitThisFrame_ = false;
    return byMouse || byKey;
  }

  // A right click with the pointer inside the window, or Escape.
  bool Cancelled() { return frame_.IsTriggered(kTriggerCancel, nullptr); }

  // Start of a frame whose hit tests are skipped (a question is open).
  void ForgetHits() { hitThisFrame_ = false; }

 private:
  GameFrame& frame_;
  int box_;
  bool hitThisFrame_ = false;
};

}  // namespace advrun
