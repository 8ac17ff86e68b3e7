#pragma once
// A game controller as the game's keyboard and mouse: each button stands for the key or mouse
// button a player would otherwise press, so every screen understands the controller without
// knowing it exists, and the pointer stays where it is.
//   A          Enter (decide)            B             right mouse button (cancel)
//   d-pad      arrow keys                LB / RB       Page Up / Page Down
//   Start      Backspace (story menu)    Back          Escape
//   LT or RT held past a quarter of its travel: Ctrl (skip while held)
// Presses are latched between two reads like the keyboard's, so a button tapped within one
// frame is still seen down by that frame.
#include <cstdint>

#include "platform/input/input_source.h"

namespace advrun {

enum class ControllerButton {
  kA,
  kB,
  kX,
  kY,
  kBack,
  kGuide,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
};

enum class ControllerTrigger { kLeft, kRight };

class ControllerState {
 public:
  // Trigger travel (0-32767) from which a trigger counts as held.
  static constexpr int kTriggerHeldFrom = 8192;

  void SetButton(ControllerButton button, bool down);
  void SetTrigger(ControllerTrigger trigger, int value);
  // Everything is released (a controller was unplugged).
  void ReleaseAll();
  // Adds the controller's keys and buttons to the device states and clears the latches.
  void AddTo(KeyboardDeviceState& keys, MouseDeviceState& mouse);
  void AddKeysTo(KeyboardDeviceState& keys);
  void AddButtonsTo(MouseDeviceState& mouse);

 private:
  KeyboardDeviceState keysHeld_{};
  KeyboardDeviceState keysSeenDown_{};
  std::array<std::uint8_t, 4> buttonsHeld_{};
  std::array<std::uint8_t, 4> buttonsSeenDown_{};
  bool triggerHeld_[2] = {};
};

}  // namespace advrun
