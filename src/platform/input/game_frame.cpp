#include "platform/input/game_frame.h"

namespace advrun {

bool GameFrame::AltEnterHeld() const {
  return (input_->KeyDown(DIK_LMENU) || input_->KeyDown(DIK_RMENU)) && input_->KeyDown(DIK_RETURN);
}

// Space, else Enter, else numeric-pad Enter: the first pressed one ends the test, so only that
// key's edge is consumed.
bool GameFrame::ConfirmKeyPressed() {
  return input_->KeyPressed(DIK_SPACE) || input_->KeyPressed(DIK_RETURN) ||
         input_->KeyPressed(DIK_NUMPADENTER);
}

bool GameFrame::IsTriggered(int kind, const Rect* rect) {
  if (AltEnterHeld()) return false;
  if (!windowActive) return false;
  if (confirmOpen && (kind == kTriggerConfirm || kind == kTriggerCancel)) return false;
  if (kind < kTriggerConfirmAlways || kind > kTriggerCancel) return false;
  const bool cancel = kind == kTriggerCancel;

  if (!PointerInGameArea()) {
    return cancel ? input_->KeyPressed(DIK_ESCAPE) : ConfirmKeyPressed();
  }
  const bool mouseOnly = rect && rect->right == -1 && rect->bottom == -1;
  const bool keyboardOnly = rect && rect->left == -1 && rect->top == -1;
  if (mouseOnly) return cancel ? rightClick : leftClick;
  if (keyboardOnly) {
    if (!cancel) return ConfirmKeyPressed();
    return input_->KeyPressed(DIK_ESCAPE) || input_->KeyPressed(DIK_BACK);
  }
  // A rectangle counts the click only strictly inside it: a click on the edge is outside.
  const bool insideRect = !rect || (rect->left < cursorPos.x && cursorPos.x < rect->right &&
                                    rect->top < cursorPos.y && cursorPos.y < rect->bottom);
  if (cancel) return (rightClick && insideRect) || input_->KeyPressed(DIK_ESCAPE);
  return (leftClick && insideRect) || ConfirmKeyPressed();
}

}  // namespace advrun
