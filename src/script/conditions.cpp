// Conditions: if( A op B [op C ...] ){ true branch }else{ false branch }. Comparisons are
// evaluated left to right, each giving "0" when it holds and "1" when it does not; the result
// token takes the place of the three tokens it came from.
#include <deque>
#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {

// A token without "$" must be all digits and is read as that number; any token containing "$" is
// looked up as a variable. A non-digit literal logs an error and gives no value, which makes the
// whole condition fail.
std::optional<int> ScriptEngine::OperandValue(const std::string& token) {
  if (token.find('$') == std::string::npos) {
    if (!IsAllDigits(token)) {
      static const std::string kMessage = Sjis("数字以外の文字は使用できません。");
      LogScript(kLogError, kMessage);
      return std::nullopt;
    }
    return DigitsValue(token);
  }
  return ResolveVariable(token, nullptr);
}

std::optional<bool> ScriptEngine::Compare(const std::string& a, const std::string& op,
                                          const std::string& b) {
  // The operator is checked before either operand, so an unknown operator fails without any
  // operand being looked up or logged.
  if (op != "==" && op != "<" && op != ">") return std::nullopt;
  const auto left = OperandValue(a);
  if (!left) return std::nullopt;
  const auto right = OperandValue(b);
  if (!right) return std::nullopt;
  if (op == "==") return *left == *right;
  if (op == "<") return *left < *right;
  return *left > *right;
}

ScriptEngine::Flow ScriptEngine::Condition(const std::string&) {
  static const std::string kBranch = Sjis("if条件分岐");
  static const std::string kTooManyClose = Sjis(")が多すぎます。");
  static const std::string kNoOpenBlock = Sjis("if( に対応する ){ が見つかりません。");
  static const std::string kEmpty = Sjis("式の評価に失敗しました。");
  static const std::string kTrue = Sjis("式の結果(true)");
  static const std::string kFalse = Sjis("式の結果(false)");
  LogScript(kLogDetail, kBranch);

  // Tokens are gathered up to "){". Parentheses are only counted and dropped and never group
  // anything, so "( $a == 1 ) == 0" queues "$a", "==", "1", "==", "0".
  std::deque<std::string> queue;
  int nesting = 0;
  while (true) {
    std::string token = reader_.ReadToken();
    if (token == "(") {
      ++nesting;
    } else if (token == ")") {
      // An unmatched ")" is logged, but reading goes on and the condition is still evaluated.
      if (nesting == 0) {
        LogScript(kLogError, kTooManyClose);
      } else {
        --nesting;
      }
    } else if (token == "EOF") {
      LogScript(kLogError, kNoOpenBlock);
      return Flow::kEndStep;
    } else if (token == "){") {
      break;
    } else {
      queue.push_back(std::move(token));
    }
  }
  if (queue.empty()) {
    LogScript(kLogError, kEmpty);
    return Flow::kEndStep;
  }
  // Each comparison's "0" or "1" becomes the left operand of the next. For example, with $a = 1,
  // "$a == 1 < 5" reduces to "0 < 5", which holds and leaves "0".
  while (queue.size() > 1) {
    // An even token count leaves a comparison without its right operand: a failed evaluation.
    if (queue.size() < 3) return Flow::kEndStep;
    const std::string a = std::move(queue[0]);
    const std::string op = std::move(queue[1]);
    const std::string b = std::move(queue[2]);
    queue.erase(queue.begin(), queue.begin() + 3);
    const auto holds = Compare(a, op, b);
    // A failed evaluation pushes nothing and skips nothing: the statements after "){" run.
    if (!holds) return Flow::kEndStep;
    queue.push_front(*holds ? "0" : "1");
  }
  // A single token that is not a comparison is also judged here: "0" counts as true and any other
  // token as false.
  if (queue.front() == "0") {
    // The true entry tells ElseMarker that the true branch ran, so a following "}else{" must skip
    // the false branch.
    state_.ifStack.push_back(true);
    LogScript(kLogDetail, kTrue);
    return Flow::kEndStep;
  }
  LogScript(kLogDetail, kFalse);
  bool reachedElse = false;
  // Reaching "}" without an else pushes nothing, so the if stack only gains an entry when an else
  // branch is about to run.
  if (!SkipUntilBlockEnd(true, &reachedElse)) return Flow::kEndStep;
  if (reachedElse) state_.ifStack.push_back(false);
  return Flow::kEndStep;
}

// Nesting is not tracked: the first "}" ends the skip, or "}else{" when stopAtElse is set. Returns
// false only when the script ends first, after logging.
bool ScriptEngine::SkipUntilBlockEnd(bool stopAtElse, bool* reachedElse) {
  static const std::string kNoClose = Sjis("{に対応する}がありません。");
  while (true) {
    const std::string token = reader_.ReadToken();
    if (token == "}") return true;
    if (stopAtElse && token == "}else{") {
      *reachedElse = true;
      return true;
    }
    if (token == "EOF") {
      LogScript(kLogError, kNoClose);
      return false;
    }
  }
}

// Runs at "}else{" and expects the entry Condition pushed. When that entry is true, the true
// branch has just finished and the else branch is skipped up to "}".
ScriptEngine::Flow ScriptEngine::ElseMarker(const std::string&) {
  const bool trueBranchRan = state_.ifStack.back();
  state_.ifStack.pop_back();
  if (trueBranchRan) {
    bool unused = false;
    if (!SkipUntilBlockEnd(false, &unused)) return Flow::kEndStep;
  }
  // A false entry means the else branch runs: the statements after "}else{" follow in this same
  // step.
  return Flow::kContinue;
}

}  // namespace advrun
