// The --input file is read before anything else: any bytes must either parse or be refused with a
// line number, and parsed events must replay through the input object without fault.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<advrun::ScriptedInputEvent> events;
  std::string error;
  if (!advrun::ParseInputScript(text, events, &error)) {
    if (error.empty() || !events.empty()) __builtin_trap();
    return 0;
  }
  for (std::size_t i = 1; i < events.size(); ++i) {
    if (events[i].frame < events[i - 1].frame) __builtin_trap();  // replay order
  }
  std::vector<int> frames;
  for (const auto& event : events) frames.push_back(event.frame);
  advrun::ScriptedInputSource source(std::move(events));
  advrun::CInput input;
  input.Init(&source);
  for (int frame : frames) {
    source.BeginFrame(frame);
    input.UpdateKeyboard();
    input.UpdateMouse();
    input.GetWheel();
    input.KeyPressed(advrun::DIK_SPACE);
    input.MouseClicked(0);
  }
  return 0;
}
