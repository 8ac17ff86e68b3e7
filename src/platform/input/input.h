#pragma once
// Keyboard, mouse and game controller sampled once per frame, in the game's key-code space:
// levels (held now) and latched edges (went down since last asked). An edge stays pending until
// somebody asks for it, however many frames later; two presses between two questions count once.
// The wheel turns into single steps with a 5-frame lock-out after each step that was taken.
#include <array>
#include <cstdint>

#include "platform/input/input_source.h"
#include "platform/input/key_codes.h"

namespace advrun {

class CInput {
 public:
  // Motion of the wheel in one frame must exceed this to count as a step.
  static constexpr int kWheelThreshold = 15;
  // Frames during which the wheel is ignored after a step was taken by GetWheel.
  static constexpr int kWheelLockFrames = 5;

  // Takes the source (not owned) and opens a game controller. False without a source.
  bool Init(InputSource* source);
  // Once per frame, in this order.
  void UpdateKeyboard();
  void UpdateMouse();
  void UpdateControllers();

  bool KeyDown(int keyCode) const;
  // The latched press edge of the key; clears it.
  bool KeyPressed(int keyCode);
  // The latched release edge of the key; clears it.
  bool KeyReleased(int keyCode);
  // 0 left, 1 right, 2 middle.
  bool MouseDown(int button) const;
  bool MouseClicked(int button);
  bool MouseReleased(int button);
  // 1 one step forward (away from the user), -1 one step back, 0 none. A step clears both wheel
  // flags and locks the wheel for kWheelLockFrames frames.
  int GetWheel();
  void ClearWheel();
  void Reacquire();
  void Release();

  PointerPosition Pointer() const;
  // Moves the pointer to a frame pixel, where the source can.
  void MovePointer(PointerPosition framePixel);
  int ControllerCount() const { return controllerCount_; }

 private:
  InputSource* source_ = nullptr;
  int controllerCount_ = 0;

  std::array<std::uint8_t, 3> previousButtons_{};
  MouseDeviceState mouse_{};
  KeyboardDeviceState previousKeys_{};
  KeyboardDeviceState keys_{};

  std::array<bool, 3> mousePressed_{};
  std::array<bool, 3> mouseReleased_{};
  bool wheelBack_ = false;
  bool wheelForward_ = false;
  std::int32_t wheelLock_ = 0;
  std::array<bool, 256> keyPressed_{};
  std::array<bool, 256> keyReleased_{};
};

}  // namespace advrun
