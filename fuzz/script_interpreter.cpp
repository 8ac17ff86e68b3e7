// Arbitrary bytes as a script, run for many interpreter steps with every wait cut short: the
// interpreter must not crash, hang or grow without bound whatever the script says.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/base/log.h"
#include "support/recording/recording_port_set.h"
#include "script/script_engine.h"

namespace {

constexpr int kSteps = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace advrun;
  if (size == 0) return 0;
  RecordingPortSet ports;
  ports.unlocks.cgList = {"cg01", "cg02"};
  ports.unlocks.cgSeen[1] = true;
  ScriptEngine engine(nullptr, ports.Ports());
  engine.SetStatementLimit(256);

  // The first byte picks the situation the script starts in.
  const std::uint8_t mode = data[0];
  ScriptState& state = engine.State();
  state.clickableScope = (mode & 1) != 0;
  state.scriptOrigin = (mode & 2) ? 8 : 0;
  engine.SaveData().clickRegion = (mode >> 2) & 7;
  engine.OpenScriptBytes("SCP\\fuzz.scp",
                         std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

  for (int step = 0; step < kSteps; ++step) {
    if ((state.scriptWait == kWaitSelect || state.scriptWait == kWaitBattleSelect) && (step & 1)) {
      engine.TakeChoiceTarget(state.choice.choiceTarget[step % 5]);
    }
    state.scriptWait = kWaitNone;
    state.sceneBusy = false;
    state.waitActive = false;
    ports.scene.ForceScreenEffect((step % 7) == 3 && (mode & 0x20));
    engine.RunScript();
    if (step % 8 == 0) AppLog().Clear();
  }
  AppLog().Clear();
  return 0;
}
