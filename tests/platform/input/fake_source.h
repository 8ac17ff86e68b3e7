#pragma once
// A hand-driven input source: tests set levels and wheel motion directly.
#include "platform/input/input_source.h"

namespace advrun::testing {

class FakeInputSource final : public InputSource {
 public:
  bool ReadKeyboard(KeyboardDeviceState& out) override {
    if (!available) return false;
    out = keys;
    return true;
  }
  bool ReadMouse(MouseDeviceState& out) override {
    if (!available) return false;
    out = mouse;
    mouse.lZ = 0;  // wheel motion is relative
    return true;
  }
  void Acquire() override { ++acquireCount; }
  PointerPosition Pointer() const override { return pointer; }

  void Key(int code, bool down) { keys[code] = down ? 0x80 : 0; }
  void Button(int button, bool down) { mouse.buttons[button] = down ? 0x80 : 0; }

  KeyboardDeviceState keys{};
  MouseDeviceState mouse{};
  PointerPosition pointer{};
  bool available = true;
  int acquireCount = 0;
};

}  // namespace advrun::testing
