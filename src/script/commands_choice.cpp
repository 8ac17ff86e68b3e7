// Choice commands: @select (up to four "text,target" boxes) and @battle_select (four
// "text,target,threshold" lines with a time limit "},seconds,timeout-target"). The interpreter
// parses the block; the choice screens of the story frame show it and take the target.
#include <algorithm>
#include <string>

#include "app/base/log.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {
namespace {

constexpr int kMaxChoices = 4;

}  // namespace

// Resets the cursor to the first box and turns auto and skip modes off unless the system settings
// keep them on at choices. It then marks the line holding the command as read.
void ScriptEngine::EnterChoiceWait(int waitState) {
  state_.scriptWait = waitState;
  state_.choice.choiceSel = 0;
  if (!ports_.systemData->AutoAtChoices()) state_.autoMode = false;
  if (!ports_.systemData->SkipAtChoices()) state_.skipMode = false;
  reads_.RecordReadLine(reader_.GetFileName(), reader_.GetLineNumber());
}

ScriptEngine::Flow ScriptEngine::CmdSelect(const std::string&) {
  if (!FindBlockStart("@select")) return Flow::kEndStep;
  ChoiceData& choice = state_.choice;
  int count = 0;
  while (true) {
    const std::string token = reader_.ReadToken();
    // A token with no comma, such as a line break, is passed over without a log line.
    if (token == "}") break;
    if (token == "EOF") {
      LogShort(kLogError, "not found } in @select");
      return Flow::kEndStep;
    }
    const std::size_t comma = token.find(',');
    if (comma == std::string::npos) continue;
    if (count >= kMaxChoices) {
      // The screen has four boxes; a fifth choice would have nowhere to go.
      LogShort(kLogError, "@select: more than 4 choices, ignored: " + token);
      continue;
    }
    // Only the first comma splits the token. For example, "Yes,L1" gives text "Yes" and target
    // "L1", and "Go,A,B" gives target "A,B".
    choice.choiceText[count] = token.substr(0, comma);
    choice.choiceTarget[count] = token.substr(comma + 1);
    ++count;
  }
  // The count can be 0 when the block holds no token with a comma.
  choice.choiceCount = count;
  EnterChoiceWait(kWaitSelect);
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdBattleSelect(const std::string& command) {
  if (!FindBlockStart("@battle_select")) return Flow::kEndStep;
  ChoiceData& choice = state_.choice;
  int count = 0;
  std::string closing;
  while (true) {
    const std::string token = reader_.ReadToken();
    if (token == "\n") continue;
    if (token == "EOF") {
      LogShort(kLogError, "not found } in @battle_select");
      return Flow::kEndStep;
    }
    // Any token containing "}," ends the block. Everything after it is the time limit and the
    // timeout target.
    if (token.find("},") != std::string::npos) {
      closing = token;
      break;
    }
    const auto fields = SplitCommas(token);
    // A line that does not split into exactly three fields is logged and skipped.
    if (fields.size() != 3) {
      LogArgumentError(command, token);
      continue;
    }
    if (count >= kMaxChoices) {
      LogShort(kLogError, "@battle_select: more than 4 lines, ignored: " + token);
      continue;
    }
    choice.choiceText[count] = std::string(fields[0]);
    choice.choiceTarget[count] = std::string(fields[1]);
    choice.choiceValue[count] = PlainDecimal(fields[2]);
    ++count;
  }
  choice.choiceCount = count;
  // "},30,L9" leaves the text after "}," as "30,L9", which splits into limit {"30", "L9"}.
  const auto limit = SplitCommas(std::string_view(closing).substr(closing.find("},") + 2));
  // The seconds are widened before multiplying by 1000, so "30" becomes 30000 ms. The clamp keeps
  // the result in int range, and a negative value becomes 0.
  const long long limitMs = static_cast<long long>(PlainDecimal(limit[0])) * 1000;
  choice.battleLimit = static_cast<int>(std::clamp<long long>(limitMs, 0, 0x7FFFFFFF));
  // Slot 4 is one past the four choice slots and holds the timeout target. It is empty when the
  // closing token names no target.
  choice.choiceTarget[4] = limit.size() > 1 ? std::string(limit[1]) : std::string();
  choice.battleElapsed = 0;
  ports_.sound->StartCountdownSound();
  EnterChoiceWait(kWaitBattleSelect);
  return Flow::kEndStep;
}

}  // namespace advrun
