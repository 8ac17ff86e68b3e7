/*
 * Holds the core of the interpreter: construction, the statement loop of one step, dispatch
 * through the command table, opening scripts, the label search and the shared log formats.
 * RunScript reads one token at a time and sends it to the end-of-script handling, the else marker,
 * a condition, a variable statement or Dispatch. Each handler returns a Flow, and kEndStep ends
 * the step. Every way of opening a script rebuilds labels_ from the reader's tokens. Waits are
 * recorded in state_, and SceneBlocks and ScrollSyncBlocks clear them once the scene reports it
 * has finished.
 */
#include "script/script_engine.h"

#include <cstdio>

#include "app/base/log.h"
#include "script/script_path.h"
#include "platform/core/text/encoding.h"
#include "script/command_table.h"

namespace advrun {
namespace {

// The format must take its conversions in the order %s, %d, %s, %s, as the three error formats
// below do. The views are copied into strings to get terminated text, and snprintf cuts off any
// output longer than the buffer.
std::string Format(const char* format, std::string_view a, int n, std::string_view b,
                   std::string_view c) {
  char buffer[1024];
  std::snprintf(buffer, sizeof(buffer), format, std::string(a).c_str(), n, std::string(b).c_str(),
                std::string(c).c_str());
  return buffer;
}

}  // namespace

CharNameEntry DefaultCharName() {
  CharNameEntry entry = {};
  entry.color = 0xFFFF;
  return entry;
}

ScriptEngine::ScriptEngine(const CPackFile* systemPackage, const ScriptPorts& ports)
    : reader_(systemPackage),
      ports_(ports),
      saveData_(MakeSaveData()),
      systemPackage_(systemPackage) {
  // Every speaker entry starts from the default, and the record's rollback flag copies the state's
  // initial value, so a save made before any rollback command stores that value.
  state_.charNameTable.fill(DefaultCharName());
  saveData_.rollbackEnabled = state_.rollbackEnabled ? 1 : 0;
}

void ScriptEngine::RunScript() {
  // A fade-in covers the scene: nothing may change underneath it until it ends.
  if (ports_.scene->IsScreenEffectActive() &&
      (state_.screenEffectKind == 0 || state_.screenEffectKind == 2 ||
       state_.screenEffectKind == 4)) {
    return;
  }
  // Each pass handles one token; after statementLimit_ passes the step ends even if no statement
  // asked for it.
  for (int statements = 0; statements < statementLimit_; ++statements) {
    const std::string token = reader_.ReadToken();
    Flow flow;
    if (token == "EOF") {
      flow = EndOfScript();
    } else if (!state_.ifStack.empty() && token == "}else{") {
      flow = ElseMarker(token);
    } else if (token.starts_with("if(")) {
      flow = Condition(token);
    } else if (token.starts_with("$")) {
      flow = VariableStatement(token);
    } else {
      flow = Dispatch(token);
    }
    if (flow == Flow::kEndStep) {
      // The script reached a wait (or its end) of its own: a later endless loop is a new one.
      stepLimitReported_ = false;
      return;
    }
  }
  // A loop without a wait hits the cap on every step; one line says so for the whole loop.
  if (!stepLimitReported_) {
    stepLimitReported_ = true;
    LogScript(kLogError, "script step ended after " + std::to_string(statementLimit_) +
                             " statements without a wait (endless loop?)");
  }
}

ScriptEngine::Flow ScriptEngine::Dispatch(const std::string& token) {
  const int index = MatchCommand(token);
  // Inside a clickable block, an unknown token or any command past kCommandsBeforeClickableEnd in
  // the table turns skip mode off.
  if (state_.clickableScope && (index < 0 || index > kCommandsBeforeClickableEnd)) {
    state_.skipMode = false;
  }
  if (index == kCommandsBeforeClickableEnd && !state_.clickableScope) {
    // "]" outside a clickable block is no command.
  } else if (index >= 0) {
    return (this->*CommandAt(index).handler)(token);
  }
  // Newlines, carriage returns and empty tokens pass silently; any other unmatched token is logged
  // in short form, and the step goes on.
  if (token == "\n" || token == "\r" || token.empty()) return Flow::kContinue;
  static const std::string kFormat = Sjis("そのような命令はありません。(%s)");
  char buffer[1024];
  std::snprintf(buffer, sizeof(buffer), kFormat.c_str(), token.c_str());
  LogShort(kLogError, buffer);
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::EndOfScript() {
  const int origin = state_.scriptOrigin;
  // Only a script started from a gallery mode returns to that gallery, with the menu fade; the
  // origin is reset to GM_TITLE first. For any other origin the end of the script only ends the
  // step.
  if (origin == GM_OMOIDEMODE || origin == GM_CGMODE) {
    static const std::string kMessage = Sjis("スクリプトのEOFを検知しました。強制的に復帰します。");
    LogScript(kLogInfo, kMessage);
    state_.scriptOrigin = GM_TITLE;
    ports_.host->ReturnToGallery(origin, true);
  }
  return Flow::kEndStep;
}

bool ScriptEngine::OpenScript(std::string_view path) {
  const bool opened = reader_.Open(path);
  // The labels are rebuilt even when opening fails, from whatever tokens the reader then holds.
  labels_.Build(reader_.Tokens(), reader_.TokenCount());
  return opened;
}

void ScriptEngine::OpenScriptBytes(std::string_view path, std::string_view bytes) {
  reader_.OpenBytes(path, bytes);
  labels_.Build(reader_.Tokens(), reader_.TokenCount());
}

bool ScriptEngine::OpenScriptForLoad(std::string_view path, std::string_view shownName) {
  if (OpenScript(path)) {
    // scriptWait is cleared only on success; a failed load leaves the wait state unchanged.
    state_.scriptWait = kWaitNone;
    LogScript(kLogInfo, "Load Script [" + std::string(shownName) + "]");
    return true;
  }
  LogScript(kLogError, "ERROR: Load fail [" + std::string(shownName) + "]");
  return false;
}

bool ScriptEngine::StartScript(std::string_view name) {
  const std::string path = ScriptPathForName(name);
  // The clickable scope is left before the attempt, so it stays off even when the script cannot be
  // opened.
  state_.clickableScope = false;
  return OpenScriptForLoad(path, ScriptNameOfPath(path));
}

int ScriptEngine::FindLabel(std::string_view reference) {
  if (state_.clickableScope) return reader_.FindLabel(reference, true);
  // Outside a clickable block, the first character of the reference is dropped and ':' appended,
  // so "*end" becomes "end:" and an empty reference becomes ":". On success the reader is placed
  // on the token after the label.
  std::string target(reference.empty() ? std::string_view() : reference.substr(1));
  target += ':';
  const int index = labels_.Find(target, reader_.Position());
  if (index < 0) return -1;
  reader_.Seek(index + 1);
  return 0;
}

void ScriptEngine::TakeChoiceTarget(std::string_view target) {
  if (target.starts_with("*")) {
    JumpToLabel(target);
  } else {
    OpenScriptForLoad(ScriptPathForChoiceTarget(target), target);
  }
  // Both are cleared after either branch, whether or not the jump or the load succeeded.
  state_.clickableScope = false;
  state_.scriptWait = kWaitNone;
}

bool ScriptEngine::SceneBlocks() {
  // The mark is cleared as soon as the scene is idle, so the call that sees the end already
  // returns false.
  if (state_.sceneBusy && !ports_.scene->IsBusy()) state_.sceneBusy = false;
  return state_.sceneBusy;
}

bool ScriptEngine::ScrollSyncBlocks() {
  if (state_.bgScrollSync && !ports_.scene->IsBackgroundScrolling()) state_.bgScrollSync = false;
  return state_.bgScrollSync;
}

void ScriptEngine::LogScript(int level, std::string_view message) const {
  LogAt(level, message, reader_.GetFileName(), reader_.GetLineNumber());
}

void ScriptEngine::LogShort(int level, std::string_view message) { LogLine(level, message); }

void ScriptEngine::LogArgumentError(std::string_view command, std::string_view argument) const {
  static const std::string kFormat =
      Sjis("(%s.SCP)%d行目 : error : '%s %s' :　コマンド引数に問題があります。");
  // The arguments fill the format in this order: file name, line number, command, argument.
  LogShort(kLogError, Format(kFormat.c_str(), FileName(), LineNumber(), command, argument));
}

void ScriptEngine::LogNumberError(std::string_view command, std::string_view argument) const {
  static const std::string kFormat = Sjis("(%s.SCP)%d行目 : error : '%s %s' :　数値が異常です");
  LogShort(kLogError, Format(kFormat.c_str(), FileName(), LineNumber(), command, argument));
}

void ScriptEngine::LogRangeError(std::string_view command, std::string_view argument) const {
  static const std::string kFormat =
      Sjis("(%s.SCP)%d行目 : error : '%s %s' :　引数に指定できる数値は、(0-2)の間です。");
  LogShort(kLogError, Format(kFormat.c_str(), FileName(), LineNumber(), command, argument));
}

// The "{" itself is consumed. When the end of the script is reached first, the reader is left at
// its end.
bool ScriptEngine::FindBlockStart(std::string_view command) {
  while (true) {
    const std::string token = reader_.ReadToken();
    if (token == "{") return true;
    if (token == "EOF") {
      LogShort(kLogError, "not found { in " + std::string(command));
      return false;
    }
  }
}

ScriptEngine::Flow ScriptEngine::WaitForScene() {
  // Setting both marks holds the story until SceneBlocks reports that the scene has finished.
  state_.sceneBusy = true;
  state_.scriptWait = kWaitScene;
  return Flow::kEndStep;
}

}  // namespace advrun
