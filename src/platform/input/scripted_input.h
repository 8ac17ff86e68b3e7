#pragma once
// Timed input for headless runs and tests: the --input file, one event per line as
// "FRAME ACTION ARGS" (frames counted from 0, the first frame after start-up):
//   move X Y         pointer to (X, Y) in frame pixels
//   click X Y        pointer to (X, Y), left button down at FRAME and up at FRAME + 1
//   rclick X Y       the same with the right button
//   key NAME         key down at FRAME and up at FRAME + 1
//   down NAME        key down at FRAME (stays down)
//   up NAME          key up at FRAME
//   wheel +1|-1      one wheel notch forward (+1) or back (-1) during FRAME
// Blank lines and lines starting with '#' are ignored. NAME: see KeyCodeFromName.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace advrun {

struct ScriptedInputEvent {
  enum class Kind { kMove, kButtonDown, kButtonUp, kKeyDown, kKeyUp, kWheel };
  int frame = 0;
  Kind kind = Kind::kMove;
  int x = 0;
  int y = 0;
  int code = 0;  // key code, mouse button, or wheel direction (+1 / -1)
};

// Parses the whole file. On the first bad line returns false with `error` naming the line.
// The events come out ordered by frame, lines of the same frame in file order.
bool ParseInputScript(std::string_view text, std::vector<ScriptedInputEvent>& out,
                      std::string* error);

// Replays parsed events: the driver calls BeginFrame(n) before frame n samples its input.
class ScriptedInputSource final : public InputSource {
 public:
  static constexpr int kWheelUnitsPerNotch = 120;

  ScriptedInputSource() = default;
  explicit ScriptedInputSource(std::vector<ScriptedInputEvent> events);

  void BeginFrame(int frame);

  bool ReadKeyboard(KeyboardDeviceState& out) override;
  bool ReadMouse(MouseDeviceState& out) override;
  PointerPosition Pointer() const override { return pointer_; }
  // The pointer stays where it was moved until the next move or click event.
  void MovePointer(PointerPosition framePixel) override { pointer_ = framePixel; }

 private:
  std::vector<ScriptedInputEvent> events_;
  std::size_t next_ = 0;
  KeyboardDeviceState keys_{};
  std::array<std::uint8_t, 4> buttons_{};
  std::int32_t wheel_ = 0;
  PointerPosition pointer_{};
};

}  // namespace advrun
