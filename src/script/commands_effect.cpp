// Full-screen effects (white, black, three-band wipe and page fades) and the screen shake.
#include <string>

#include "app/base/log.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {
namespace {

// The effect kinds the story frame and the scene share: 0 white in, 1 white out, 2 black in,
// 3 black out, 4 wipe-3 in, 5 wipe-3 out, 6 page in, 7 page out.
int ScreenEffectKind(std::string_view command) {
  if (command == "@effect_white_in") return 0;
  if (command == "@effect_white_out") return 1;
  if (command == "@effect_black_in") return 2;
  if (command == "@effect_black_out") return 3;
  if (command == "@effect_wipe3_in") return 4;
  if (command == "@effect_wipe3_out") return 5;
  if (command == "@effect_page_in") return 6;
  return 7;
}

}  // namespace

ScriptEngine::Flow ScriptEngine::CmdScreenEffect(const std::string& command) {
  const int duration = PlainDecimal(reader_.ReadToken());
  const int kind = ScreenEffectKind(command);
  state_.screenEffectKind = kind;
  ports_.scene->StartScreenEffect(kind, duration);
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdEffectQuake(const std::string& command) {
  const std::string argument = reader_.ReadToken();
  const auto fields = SplitCommas(argument);
  if (fields.size() < 2 || (fields[0] != "ver" && fields[0] != "hor")) {
    LogArgumentError(command, argument);
    return Flow::kEndStep;
  }
  ports_.scene->StartShake(fields[0] == "ver" ? ShakeAxis::kVertical : ShakeAxis::kHorizontal,
                           PlainDecimal(fields[1]));
  return WaitForScene();
}

}  // namespace advrun
