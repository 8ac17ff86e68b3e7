/*
 * Feeds a game controller into the game's keyboard and mouse states. SetButton and SetTrigger
 * record each mapped key or mouse button both as a held level and as a seen-down latch. AddTo ORs
 * both into the states read from the real devices and then clears the latches, so a press released
 * before the next read still shows down once.
 */
#include "platform/input/controller_state.h"

#include "platform/input/key_codes.h"

namespace advrun {
namespace {

constexpr int kRightMouseButton = 1;

// The key a button stands for; 0 for the right mouse button (B) and for unused buttons.
int KeyFor(ControllerButton button) {
  switch (button) {
    case ControllerButton::kA:
      return DIK_RETURN;
    case ControllerButton::kBack:
      return DIK_ESCAPE;
    case ControllerButton::kStart:
      return DIK_BACK;
    case ControllerButton::kLeftShoulder:
      return DIK_PRIOR;
    case ControllerButton::kRightShoulder:
      return DIK_NEXT;
    case ControllerButton::kDpadUp:
      return DIK_UP;
    case ControllerButton::kDpadDown:
      return DIK_DOWN;
    case ControllerButton::kDpadLeft:
      return DIK_LEFT;
    case ControllerButton::kDpadRight:
      return DIK_RIGHT;
    default:
      return 0;
  }
}

}  // namespace

void ControllerState::SetButton(ControllerButton button, bool down) {
  if (button == ControllerButton::kB) {
    // B goes to the mouse buttons, not to the keys.
    buttonsHeld_[kRightMouseButton] = down ? 0x80 : 0;
    if (down) buttonsSeenDown_[kRightMouseButton] = 0x80;
    return;
  }
  const int key = KeyFor(button);
  // X, Y, Guide and the stick buttons map to nothing and are ignored.
  if (key == 0) return;
  keysHeld_[key] = down ? 0x80 : 0;
  if (down) keysSeenDown_[key] = 0x80;
}

void ControllerState::SetTrigger(ControllerTrigger trigger, int value) {
  // A value of 8191 stays released; 8192 counts as held.
  triggerHeld_[trigger == ControllerTrigger::kLeft ? 0 : 1] = value >= kTriggerHeldFrom;
  // Both triggers drive the one Ctrl key, so letting go of one keeps Ctrl down while the other is
  // still held.
  const bool held = triggerHeld_[0] || triggerHeld_[1];
  keysHeld_[DIK_LCONTROL] = held ? 0x80 : 0;
  if (held) keysSeenDown_[DIK_LCONTROL] = 0x80;
}

void ControllerState::ReleaseAll() {
  // Only the levels are cleared; presses already latched still reach the next read.
  keysHeld_.fill(0);
  buttonsHeld_.fill(0);
  triggerHeld_[0] = triggerHeld_[1] = false;
}

void ControllerState::AddKeysTo(KeyboardDeviceState& keys) {
  // OR only adds: the controller can never clear a key that the keyboard itself holds.
  for (int code = 0; code < 256; ++code) keys[code] |= keysHeld_[code] | keysSeenDown_[code];
  keysSeenDown_.fill(0);
}

void ControllerState::AddButtonsTo(MouseDeviceState& mouse) {
  for (int button = 0; button < 4; ++button) {
    mouse.buttons[button] |= buttonsHeld_[button] | buttonsSeenDown_[button];
  }
  buttonsSeenDown_.fill(0);
}

void ControllerState::AddTo(KeyboardDeviceState& keys, MouseDeviceState& mouse) {
  AddKeysTo(keys);
  AddButtonsTo(mouse);
}

}  // namespace advrun
