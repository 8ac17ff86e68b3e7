// Variable statements: increment ("$[n]++"), decrement ("$[n]--") and assignment ("$[n] = 5").
#include "script/variables.h"

#include <cstdio>
#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {

// The highest valid index per class. Local is the fallback for every class not listed.
int MaxVarIndex(VarClass varClass) {
  switch (varClass) {
    case VarClass::kFavour:
      return kFavVarCount - 1;
    case VarClass::kSystem:
      return kSysVarCount - 1;
    case VarClass::kLocal:
      break;
  }
  return kLocalVarCount - 1;
}

// Tokens without $FAV or $SYS keep the class that VarRefResult starts with.
VarRefResult ParseVarRef(std::string_view token) {
  VarRefResult result;
  if (token.starts_with("$FAV")) {
    result.ref.varClass = VarClass::kFavour;
  } else if (token.starts_with("$SYS")) {
    result.ref.varClass = VarClass::kSystem;
  }
  // The search for '[' starts after the first character, so an empty or one-character token
  // reports a missing bracket.
  const std::size_t open = token.size() > 1 ? token.find('[', 1) : std::string_view::npos;
  if (open == std::string_view::npos) {
    result.error = VarRefError::kNoOpenBracket;
    return result;
  }
  const std::size_t close = token.find(']', open + 1);
  if (close == std::string_view::npos) {
    result.error = VarRefError::kNoCloseBracket;
    return result;
  }
  // For "$FAV[12]", open is 4 and close is 7, so the digits are substr(5, 2) = "12".
  const auto index = DigitsValue(token.substr(open + 1, close - open - 1));
  if (!index) {
    result.error = VarRefError::kNotDigits;
    return result;
  }
  result.ref.index = *index;
  // An index past the maximum still fills in the ref, with the error set.
  if (*index > MaxVarIndex(result.ref.varClass)) result.error = VarRefError::kIndexTooLarge;
  return result;
}

namespace {

// kNotDigits logs nothing here. Each message is built once, and the range messages take the
// class's maximum as their one %d.
void LogRefError(const ScriptEngine& engine, const VarRefResult& result) {
  static const std::string kNoOpen = Sjis("スクリプト変数に[がありません。");
  static const std::string kNoClose = Sjis("スクリプト変数に]がありません。");
  static const std::string kLocalMax =
      Sjis("スクリプト変数番号に指定できる最大値(%d)を超えた数字が使用されています。");
  static const std::string kFavMax =
      Sjis("好感度変数番号に指定できる最大値(%d)を超えた数字が使用されています。");
  static const std::string kSysMax =
      Sjis("システム変数番号に指定できる最大値(%d)を超えた数字が使用されています。");
  switch (result.error) {
    case VarRefError::kNoOpenBracket:
      engine.LogScript(kLogError, kNoOpen);
      break;
    case VarRefError::kNoCloseBracket:
      engine.LogScript(kLogError, kNoClose);
      break;
    case VarRefError::kIndexTooLarge: {
      const std::string& format = result.ref.varClass == VarClass::kFavour   ? kFavMax
                                  : result.ref.varClass == VarClass::kSystem ? kSysMax
                                                                             : kLocalMax;
      char buffer[512];
      std::snprintf(buffer, sizeof(buffer), format.c_str(), MaxVarIndex(result.ref.varClass));
      engine.LogScript(kLogError, buffer);
      break;
    }
    case VarRefError::kNotDigits:
    case VarRefError::kNone:
      break;
  }
}

}  // namespace

// The ref is filled even on error, so callers see the class and index; a value comes back only
// when the reference is valid.
std::optional<int> ScriptEngine::ResolveVariable(std::string_view token, VarRef* ref) {
  const VarRefResult result = ParseVarRef(token);
  LogRefError(*this, result);
  if (result.error != VarRefError::kNone) {
    if (ref) *ref = result.ref;
    return std::nullopt;
  }
  if (ref) *ref = result.ref;
  return GetVariable(result.ref);
}

// The index must already be in range; ResolveVariable checks it before calling.
int ScriptEngine::GetVariable(const VarRef& ref) const {
  switch (ref.varClass) {
    case VarClass::kFavour:
      return saveData_.favVar[ref.index];
    case VarClass::kSystem:
      return ports_.systemData->GetSysVar(ref.index);
    case VarClass::kLocal:
      break;
  }
  return saveData_.localVar[ref.index];
}

void ScriptEngine::SetVariable(const VarRef& ref, int value) {
  static const std::string kLocal = Sjis("ローカル変数 : $[%d] (%d) -> (%d)");
  static const std::string kFavour = Sjis("好感度変数 : $FAV[%d] (%d) -> (%d)");
  static const std::string kSystem = Sjis("システム変数 : $SYS[%d] (%d) -> (%d)");
  // Read before the write so the log line can show the old and new values.
  const int old = GetVariable(ref);
  const std::string* format = &kLocal;
  switch (ref.varClass) {
    case VarClass::kFavour:
      saveData_.favVar[ref.index] = value;
      format = &kFavour;
      break;
    case VarClass::kSystem:
      // system.dat is rewritten by the system data at once: $SYS outlives every save file.
      ports_.systemData->SetSysVar(ref.index, value);
      format = &kSystem;
      break;
    case VarClass::kLocal:
      saveData_.localVar[ref.index] = value;
      break;
  }
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format->c_str(), ref.index, old, value);
  LogScript(kLogInfo, buffer);
}

ScriptEngine::Flow ScriptEngine::VariableStatement(const std::string& token) {
  // The search starts after the first character. "--" is tested only when there is no "++".
  const bool increment = token.find("++", 1) != std::string::npos;
  const bool decrement = !increment && token.find("--", 1) != std::string::npos;
  if (increment || decrement) {
    VarRef ref;
    const auto value = ResolveVariable(token, &ref);
    if (!value) {
      // A malformed index ends the step; a missing bracket or an index out of range only skips.
      return ParseVarRef(token).error == VarRefError::kNotDigits ? Flow::kEndStep : Flow::kContinue;
    }
    // Wrapping arithmetic: a script that counts past the int range must not be undefined.
    const unsigned next = static_cast<unsigned>(*value) + (increment ? 1u : 0xFFFFFFFFu);
    SetVariable(ref, static_cast<int>(next));
    return Flow::kContinue;
  }
  // The assignment form reads "=" and then the value token before resolving. Only plain digits are
  // stored, so a negative value or a variable leaves the variable unchanged. Every assignment path
  // ends the step.
  if (reader_.ReadToken() != "=") return Flow::kEndStep;
  const std::string valueToken = reader_.ReadToken();
  VarRef ref;
  if (!ResolveVariable(token, &ref)) return Flow::kEndStep;
  if (!IsAllDigits(valueToken)) return Flow::kEndStep;
  SetVariable(ref, *DigitsValue(valueToken));
  return Flow::kEndStep;
}

}  // namespace advrun
