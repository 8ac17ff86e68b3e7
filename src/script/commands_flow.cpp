// Flow commands: rollback switches, the ending, clickable block ends, waits, script changes,
// jumps, the save comment and the picture condition.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/script_args.h"
#include "script/script_engine.h"
#include "script/script_path.h"

namespace advrun {

// The state flag and the save-data field are changed together, so a save taken afterwards records
// the switch.
ScriptEngine::Flow ScriptEngine::CmdRollbackOff(const std::string&) {
  state_.rollbackEnabled = false;
  saveData_.rollbackEnabled = 0;
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdRollbackOn(const std::string&) {
  state_.rollbackEnabled = true;
  saveData_.rollbackEnabled = 1;
  return Flow::kContinue;
}

// Only sets the ending flag and ends the step.
ScriptEngine::Flow ScriptEngine::CmdEndingStart(const std::string&) {
  state_.endingMode = true;
  return Flow::kEndStep;
}

// The end of a clickable block: the clickable screen takes over, and the current region moves to
// the entry the block names next.
ScriptEngine::Flow ScriptEngine::CmdClickableEnd(const std::string&) {
  state_.scriptWait = kWaitClickable;
  clickTables_.EndEntry();
  return Flow::kEndStep;
}

// Only writes the log line and ends the step. The reader stays where it is.
ScriptEngine::Flow ScriptEngine::CmdExit(const std::string&) {
  LogShort(kLogInfo, "Starting QUIZ MODE");
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdOmoideFlagSet(const std::string&) {
  const std::string argument = reader_.ReadToken();
  const int number = PlainDecimal(argument);
  char buffer[512];
  // Flags 1 to 20 are set and logged. Any other number, for example 0 or 21, is logged as an error
  // and sets nothing.
  if (number >= 1 && number <= 20) {
    static const std::string kSet = Sjis("思い出フラグ[%d]を設定しました。");
    ports_.unlocks->SetOmoideFlag(number);
    std::snprintf(buffer, sizeof(buffer), kSet.c_str(), number);
    LogScript(kLogInfo, buffer);
  } else {
    static const std::string kRange =
        Sjis("@OMOIDE_FLAG_SET に指定できる数値(1-20)ではありません。 -> %d");
    std::snprintf(buffer, sizeof(buffer), kRange.c_str(), number);
    LogScript(kLogError, buffer);
  }
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdKeyWait(const std::string&) {
  // Clearing the no-wait flag and showing the marker makes the page stop until the player goes on.
  state_.textNoWait = 0;
  state_.typeResult = 1;
  state_.scriptWait = kWaitPageEnd;
  ports_.textWindow->ShowWaitMarker(true);
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdWait(const std::string&) {
  // The timer restarts from zero each time, with the duration taken from the next token.
  state_.waitActive = true;
  state_.waitElapsed = 0;
  state_.waitDuration = PlainDecimal(reader_.ReadToken());
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdLoad(const std::string&) {
  // The line holding @load is marked read before the script is left. The clickable scope is
  // dropped because the new script cannot be inside the old block.
  reads_.RecordReadLine(reader_.GetFileName(), reader_.GetLineNumber());
  const std::string path = ScriptPathForName(reader_.ReadToken());
  OpenScriptForLoad(path, ScriptNameOfPath(path));
  state_.clickableScope = false;
  return Flow::kEndStep;
}

void ScriptEngine::JumpToLabel(std::string_view reference) {
  char buffer[1024];
  const std::string ref(reference);
  // FindLabel returns a negative value when the label is missing, and the jump is then abandoned
  // after the log line. A result of 1 leaves the clickable scope. Any other result keeps the
  // scope.
  const int found = FindLabel(reference);
  if (found < 0) {
    static const std::string kMissing =
        Sjis("ERROR : ラベル %s はスクリプトファイル %s にありません。");
    // The message is cut by snprintf if it is longer than the 1024-byte buffer.
    std::snprintf(buffer, sizeof(buffer), kMissing.c_str(), ref.c_str(), FileName().c_str());
    LogScript(kLogError, buffer);
    return;
  }
  if (found == 1) {
    static const std::string kScope = Sjis("JUMP : ラベル %s は@clickableのスコープ外です");
    state_.clickableScope = false;
    std::snprintf(buffer, sizeof(buffer), kScope.c_str(), ref.c_str());
    LogScript(kLogInfo, buffer);
  }
  static const std::string kJump = Sjis("JUMP : ラベル %s ");
  std::snprintf(buffer, sizeof(buffer), kJump.c_str(), ref.c_str());
  LogScript(kLogInfo, buffer);
}

ScriptEngine::Flow ScriptEngine::CmdJump(const std::string&) {
  // Returns kContinue, so the command after the jump runs in the same step.
  JumpToLabel(reader_.ReadToken());
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdQuitToOp(const std::string&) {
  // The current line is marked read before leaving for the title.
  reads_.RecordReadLine(reader_.GetFileName(), reader_.GetLineNumber());
  ports_.host->ReturnToTitle();
  return Flow::kEndStep;
}

// The comment shown with a save: at most 62 bytes, never ending in half a character, with each
// "\" written as a line feed (a "\" that is the second byte of a double-byte character is text).
ScriptEngine::Flow ScriptEngine::CmdSetComment(const std::string&) {
  const std::string argument = reader_.ReadToken();
  char* comment = saveData_.saveComment;
  // Zeroing first removes the previous comment and leaves the byte after the last copied one as a
  // terminator.
  std::memset(comment, 0, sizeof(saveData_.saveComment));
  // The limit is one less than the field size, so the last byte always stays zero.
  const std::size_t length = SjisPrefixLength(argument, sizeof(saveData_.saveComment) - 1);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char c = static_cast<unsigned char>(argument[i]);
    // A lead byte is copied with its trail byte only when both lie inside the prefix. Otherwise it
    // goes through as a single byte. Example: "A\B" is stored as 'A', '\n', 'B'.
    if (IsSjisLeadByte(c) && i + 1 < length) {
      comment[i] = argument[i];
      comment[i + 1] = argument[i + 1];
      i += 2;
    } else {
      comment[i] = c == '\\' ? '\n' : argument[i];
      ++i;
    }
  }
  return Flow::kEndStep;
}

// "#if picture" runs the block up to "#endif" only once the player has seen that CG.
ScriptEngine::Flow ScriptEngine::CmdIf(const std::string&) {
  const std::string picture = reader_.ReadToken();
  const int index = ports_.unlocks->CgIndex(picture);
  if (index < 0) {
    static const std::string kNoFlag = Sjis("フラグのないファイル名です。 : %s");
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), kNoFlag.c_str(), picture.c_str());
    LogScript(kLogError, buffer);
    return Flow::kContinue;
  }
  // A seen CG runs the block. Otherwise tokens are discarded up to the first "#endif", with no
  // count of nested "#if".
  if (ports_.unlocks->IsCgSeen(index)) return Flow::kContinue;
  while (true) {
    const std::string token = reader_.ReadToken();
    if (token == "#endif") return Flow::kContinue;
    if (token == "EOF") {
      static const std::string kNoEnd = Sjis("#ifに対応する#endifがありません。");
      LogScript(kLogError, kNoEnd);
      return Flow::kEndStep;
    }
  }
}

// The "#endif" is reached here only when the block ran, and does nothing.
ScriptEngine::Flow ScriptEngine::CmdEndif(const std::string&) { return Flow::kContinue; }

ScriptEngine::Flow ScriptEngine::CmdCgQuit(const std::string&) {
  // Returns to the gallery in CG mode.
  ports_.host->ReturnToGallery(GM_CGMODE, false);
  return Flow::kEndStep;
}

}  // namespace advrun
