#pragma once
// Where CInput gets its raw device states from: SDL in a window, a scripted timeline in headless
// runs and tests. The states have the shape of the game's devices: 256 key bytes indexed by key
// code (bit 7 = down), and a mouse record with relative motion, wheel motion and button bytes.
#include <array>
#include <cstdint>

namespace advrun {

struct MouseDeviceState {
  std::int32_t lX = 0;  // motion since the previous read
  std::int32_t lY = 0;
  std::int32_t lZ = 0;  // wheel motion since the previous read; 120 per notch, positive forward
  std::array<std::uint8_t, 4> buttons{};  // bit 7 = down; 0 left, 1 right, 2 middle
};

using KeyboardDeviceState = std::array<std::uint8_t, 256>;

// The pointer in frame pixels (the 800x600 picture; outside it the values leave 0..799/0..599).
struct PointerPosition {
  int x = 0;
  int y = 0;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // False when the device is not available this frame (lost focus, no device): the previous state
  // then stays in force and the caller asks for it to be re-acquired.
  virtual bool ReadKeyboard(KeyboardDeviceState& out) = 0;
  virtual bool ReadMouse(MouseDeviceState& out) = 0;
  // Opens the first game controller that can be opened and polls it; the game reads nothing
  // from it. Returns the number of controllers held open.
  virtual int OpenControllers() { return 0; }
  virtual void PollControllers() {}
  virtual void CloseControllers() {}
  // Asks the devices to deliver again after a focus change.
  virtual void Acquire() {}
  // Where the pointer is now, in frame pixels.
  virtual PointerPosition Pointer() const = 0;
  // Moves the pointer to a frame pixel (the keyboard pointer of the clickable screen). Sources
  // that cannot move it ignore the call.
  virtual void MovePointer(PointerPosition framePixel) { (void)framePixel; }
};

}  // namespace advrun
