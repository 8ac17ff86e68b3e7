/*
 * Checks a tokenised script the way the game would run it. Run walks the token stream through
 * Next, Statement sends each token to a condition, variable or command check, and the command
 * checks pull their arguments and block contents from the same stream. Open if( blocks and #if
 * picture conditions are kept as stacks, popped by '}' and #endif, and any still open at the end
 * are reported. Files, scripts and labels are checked through GameFileCheck and against the label
 * list gathered in the constructor. Every finding goes to the report under the script's path.
 */
#include "app/lint/script_lint.h"

#include <algorithm>

#include "app/base/text_reader.h"
#include "platform/core/text/encoding.h"
#include "scene/text_window/text_window_page.h"
#include "script/command_table.h"
#include "script/save_data.h"
#include "script/script_args.h"
#include "script/script_path.h"
#include "script/variables.h"

namespace advrun {
namespace {

// The most choices a select block may hold and the most text lines one page may hold.
constexpr int kMaxChoices = 4;
constexpr int kMaxPageLines = 3;
// Next returns this one object once the tokens run out, and AtEnd compares addresses rather than
// text.
const ScriptToken kEndToken{"EOF", 0};

std::string Quoted(std::string_view cp932) { return "'" + Cp932ToUtf8(cp932) + "'"; }
std::string QuotedFile(std::string_view gameName) { return "'" + ShownName(gameName) + "'"; }

// A newline, a carriage return or an empty token each count as a line end.
bool IsLineEnd(std::string_view token) { return token == "\n" || token == "\r" || token.empty(); }

// A whole number as a script writes one: digits with an optional minus sign.
bool IsNumber(std::string_view text) {
  // One leading minus is stripped, so '-12' passes and '--1' does not.
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return IsAllDigits(text);
}

bool IsHexNumber(std::string_view text) {
  // Empty text is not hexadecimal; letters of either case count, and a '0x' prefix fails because
  // 'x' is not a hex digit.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// Returns empty text for kNone.
std::string IssueText(ArgumentIssue issue) {
  switch (issue) {
    case ArgumentIssue::kMalformed:
      return "malformed argument";
    case ArgumentIssue::kBadNumber:
      return "number out of range";
    case ArgumentIssue::kOutOfRange:
      return "slot must be A, B, C or 0-2";
    case ArgumentIssue::kNone:
      break;
  }
  return {};
}

// What is wrong with one comma-separated value under its rule letter (see command_syntax.h), or
// an empty text.
std::string FieldProblem(char rule, std::string_view value) {
  // Letters with no rule here, such as 'f', which Fields handles itself, report no problem.
  switch (rule) {
    case 'd':
      return ParseSlideDirection(value) ? "" : "direction must be top, bottom, left or right";
    case 'w':
      return ParseScrollDirection(value) ? "" : "direction must be up, down, left or right";
    case 'p':
      // The digit test comes first, so a negative position or speed fails as non-digits before any
      // range is checked.
      return IsAllDigits(value) && IsStandingPosition(PlainDecimal(value))
                 ? ""
                 : "standing position must be 0-" + std::to_string(kStandingPositionCount - 1);
    case 's':
      return IsAllDigits(value) && PlainDecimal(value) > 0 ? "" : "speed must be above 0";
    case 'n':
      return IsNumber(value) ? "" : "not a number";
    case 'v':
      return IsAllDigits(value) ? "" : "number must be 0 or more";
    case 'o':
      return value == "on" || value == "off" ? "" : "must be on or off";
    case 'q':
      return value == "ver" || value == "hor" ? "" : "must be ver or hor";
    case 'a':
      return IsAllDigits(value) && PlainDecimal(value) < kAnimeFrameCount
                 ? ""
                 : "animation frame must be 0-" + std::to_string(kAnimeFrameCount - 1);
    default:
      return "";
  }
}

}  // namespace

// Each source line is tokenised on its own by the game's reader, so every token knows the line
// it stands on (the reader's own line count is kept for the log and lags behind blank lines).
// Lines end at CR LF only, as the reader splits them.
std::vector<ScriptToken> TokeniseScript(std::string_view path, std::string_view bytes) {
  std::vector<ScriptToken> tokens;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // A last line without CR LF runs to the end of the bytes.
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    ++lineNumber;
    CTextReader line;
    // CR LF is put back so the reader sees a complete line; a line the reader cannot open adds no
    // tokens but still counts toward the numbering.
    if (line.OpenBytes(path, std::string(bytes.substr(start, end - start)) + "\r\n")) {
      // The reader yields 'EOF' at the end of its input, which ends the reading of each line.
      for (std::string token = line.ReadToken(); token != "EOF"; token = line.ReadToken()) {
        tokens.push_back({std::move(token), lineNumber});
      }
    }
    start = end + 2;
  }
  return tokens;
}

ScriptLint::ScriptLint(std::string_view path, std::vector<ScriptToken> tokens, GameFileCheck& files,
                       LintReport& report)
    : path_(path), tokens_(std::move(tokens)), files_(files), report_(report) {
  for (const ScriptToken& token : tokens_) {
    // Every token longer than one character that ends in ':' is collected before any checking, so
    // a jump may name a label further down the script.
    if (token.text.size() > 1 && token.text.back() == ':') labels_.push_back(token.text);
  }
}

void ScriptLint::Run() {
  while (true) {
    const ScriptToken& token = Next();
    if (AtEnd(token)) break;
    Statement(token);
  }
  // Blocks still open are reported at the line that opened them; a picture condition's `what`
  // already holds its whole message.
  for (const OpenBlock& block : conditions_) Error(block.line, block.what + " is never closed");
  for (const OpenBlock& block : pictureConditions_) Error(block.line, block.what);
}

const ScriptToken& ScriptLint::Next() {
  // Past the end the position stays put, so every further call returns the end token again.
  if (position_ >= tokens_.size()) return kEndToken;
  return tokens_[position_++];
}

bool ScriptLint::AtEnd(const ScriptToken& token) const { return &token == &kEndToken; }

void ScriptLint::Error(int line, const std::string& message) {
  report_.Error(path_, line, message);
}

void ScriptLint::ExpectFile(int line, std::string_view gameName, std::string_view what) {
  const FileLookup found = files_.Find(gameName);
  if (found.presence == FilePresence::kMissing) {
    Error(line, std::string(what) + " " + QuotedFile(gameName) + " is not in " + found.where);
  } else if (found.presence == FilePresence::kOnlyOtherCase) {
    report_.Warning(path_, line,
                    std::string(what) + " " + QuotedFile(gameName) + " exists only as '" +
                        found.diskName + "' (letter case differs)");
  }
}

// Only a missing script is an error here; unlike ExpectFile, a script found only in another letter
// case gives no warning.
void ScriptLint::ExpectScript(int line, std::string_view path, std::string_view command) {
  if (files_.Find(path).presence == FilePresence::kMissing) {
    Error(line, std::string(command) + ": script " + QuotedFile(path) + " is not in system.pkd");
  }
}

void ScriptLint::ExpectLabel(int line, std::string_view reference, std::string_view command) {
  // As the label search does: the first character is dropped, whatever it is.
  const std::string target = std::string(reference.empty() ? reference : reference.substr(1)) + ":";
  if (std::find(labels_.begin(), labels_.end(), target) == labels_.end()) {
    Error(line, std::string(command) + ": no label " + Quoted(target) + " for " +
                    Quoted(reference) + " in this script");
  }
}

void ScriptLint::ExpectChoiceTarget(int line, std::string_view target, std::string_view command) {
  // A target starting with '*' is a label in this script. Anything else is turned into a script
  // path, and only a missing file is an error.
  if (target.starts_with("*")) {
    ExpectLabel(line, target, command);
    return;
  }
  const std::string path = ScriptPathForChoiceTarget(target);
  if (files_.Find(path).presence != FilePresence::kMissing) return;
  Error(line, std::string(command) + ": choice target " + Quoted(target) +
                  " is neither a label (write *name) nor a script (" + QuotedFile(path) + ")");
}

void ScriptLint::Statement(const ScriptToken& token) {
  const std::string& text = token.text;
  // '}else{' only needs an open if( and leaves the stack unchanged, so the block stays open until
  // its '}'.
  if (text == "}else{") {
    if (conditions_.empty()) Error(token.line, "'}else{' without an open if(");
    return;
  }
  if (text.starts_with("if(")) return Condition(token);
  if (text.starts_with("$")) return VariableStatement(token);
  // '}' closes only the innermost if(; command blocks such as @text read their own closing tokens
  // and never reach here.
  if (text == "}") {
    if (conditions_.empty()) {
      Error(token.line, "'}' closes no block");
    } else {
      conditions_.pop_back();
    }
    return;
  }
  // Commands are matched before the line-end, label and clickable-block tests, so a token that
  // names a command is always treated as one.
  const int index = MatchCommand(text);
  if (index >= 0) return Command(index, token);
  if (IsLineEnd(text)) return;
  if (text.size() > 1 && text.back() == ':') return;  // a label
  if (IsClickableBlockHead(text)) return;             // an entry of a clickable block
  Error(token.line, "unknown command " + Quoted(text));
}

void ScriptLint::Condition(const ScriptToken& token) {
  int nesting = 0;
  int operands = 0;
  while (true) {
    const ScriptToken& part = Next();
    // Running out of tokens is reported at the if( line and pushes no block, so this condition is
    // not reported again as unclosed.
    if (AtEnd(part)) {
      Error(token.line, "if( without '){'");
      return;
    }
    const std::string& text = part.text;
    if (text == "){") break;
    if (text == "(") {
      ++nesting;
    } else if (text == ")") {
      // Reported only when no '(' is open at that moment. Nesting then goes below zero, so further
      // ')' tokens go unreported.
      if (nesting-- == 0) Error(part.line, "too many ')' in the condition");
    } else if (text == "==" || text == "<" || text == ">" || IsLineEnd(text)) {
    } else if (text.find('$') != std::string::npos) {
      VariableReference(part.line, text);
      ++operands;
    } else if (!IsAllDigits(text)) {
      Error(part.line, "condition operand " + Quoted(text) + " is neither a number nor a variable");
    } else {
      ++operands;
    }
  }
  // An empty condition is reported, but the block is still opened so that its '}' has something to
  // close.
  if (operands == 0) Error(token.line, "empty condition");
  conditions_.push_back({"if(", token.line});
}

void ScriptLint::VariableReference(int line, std::string_view reference) {
  const VarRefResult parsed = ParseVarRef(reference);
  // Each parse error maps to one message; kIndexTooLarge names the highest index allowed for the
  // variable's class.
  switch (parsed.error) {
    case VarRefError::kNone:
      return;
    case VarRefError::kNoOpenBracket:
    case VarRefError::kNoCloseBracket:
      Error(line, "variable " + Quoted(reference) + " needs [index]");
      return;
    case VarRefError::kNotDigits:
      Error(line, "variable index of " + Quoted(reference) + " is not a number");
      return;
    case VarRefError::kIndexTooLarge:
      Error(line, "variable index of " + Quoted(reference) + " is above " +
                      std::to_string(MaxVarIndex(parsed.ref.varClass)));
      return;
  }
}

void ScriptLint::VariableStatement(const ScriptToken& token) {
  const std::string& text = token.text;
  // '++' or '--' anywhere after the first character makes the token a complete statement, checked
  // as a reference with nothing read after it.
  if (text.find("++", 1) != std::string::npos || text.find("--", 1) != std::string::npos) {
    return VariableReference(token.line, text);
  }
  VariableReference(token.line, text);
  // Otherwise the next token must be '=' and the token after it plain decimal digits, so a
  // negative or hexadecimal value is an error.
  const ScriptToken& op = Next();
  if (AtEnd(op) || op.text != "=") {
    Error(token.line, "expected '=', '++' or '--' after " + Quoted(text));
    return;
  }
  const ScriptToken& value = Next();
  if (AtEnd(value) || !IsAllDigits(value.text)) {
    Error(token.line, "a variable can only be given a number of decimal digits");
  }
}

void ScriptLint::Command(int index, const ScriptToken& token) {
  const CommandEntry& entry = CommandAt(index);
  const CommandSyntax& syntax = entry.syntax;
  // Block shapes read their own contents and kNone takes no argument; every other shape reads
  // exactly one argument token.
  switch (syntax.shape) {
    case ArgumentShape::kTextBlock:
      return TextBlock(token);
    case ArgumentShape::kDefTextBlock:
      return DefTextBlock(token.line);
    case ArgumentShape::kSelectBlock:
      return SelectBlock(token.line);
    case ArgumentShape::kBattleSelectBlock:
      return BattleSelectBlock(token.line);
    case ArgumentShape::kNone:
      // An #endif with no open #if is passed over without a finding.
      if (entry.name == "#endif" && !pictureConditions_.empty()) pictureConditions_.pop_back();
      return;
    default:
      return Argument(entry.name, syntax, token.line);
  }
}

void ScriptLint::Argument(std::string_view command, const CommandSyntax& syntax, int line) {
  const ScriptToken& token = Next();
  const std::string& argument = token.text;
  const std::string name(command);
  // The argument must stand on the command's own line: a line end or the end of the script in its
  // place counts as a missing argument.
  if (AtEnd(token) || IsLineEnd(argument)) {
    Error(line, name + ": missing argument");
    return;
  }
  switch (syntax.shape) {
    // kToken accepts any text.
    case ArgumentShape::kToken:
      return;
    case ArgumentShape::kShowHide:
      if (argument != "show" && argument != "hide") {
        Error(line, name + ": " + Quoted(argument) + " must be show or hide");
      }
      return;
    case ArgumentShape::kNumber:
      if (!IsNumber(argument)) {
        Error(line, name + ": " + Quoted(argument) + " is not a number");
      } else if (const int value = PlainDecimal(argument);
                 value < syntax.minimum || value > syntax.maximum) {
        // A maximum of 0x7FFFFFFF is shown as open-ended, so a minimum of 0 reads 'out of range (0
        // or more)'.
        Error(
            line,
            name + ": " + Quoted(argument) + " is out of range (" + std::to_string(syntax.minimum) +
                (syntax.maximum == 0x7FFFFFFF ? " or more" : "-" + std::to_string(syntax.maximum)) +
                ")");
      }
      return;
    case ArgumentShape::kFile:
      // Movies are looked for under DATA\1 whatever folder the syntax gives.
      if (command == "@movie_load") {
        ExpectFile(line, "DATA\\1\\" + argument, "movie");
        // The low-quality movies are optional; when the game has them, each must be there.
        if (files_.HasFolder("DATA\\2")) {
          ExpectFile(line, "DATA\\2\\" + argument, "low-quality movie");
        }
      } else {
        // Other files are the syntax's folder prefix followed by the argument exactly as written.
        ExpectFile(line, std::string(syntax.folder) + argument, "file");
      }
      return;
    case ArgumentShape::kScriptName:
      return ExpectScript(line, ScriptPathForName(argument), command);
    case ArgumentShape::kLabel:
      return ExpectLabel(line, argument, command);
    case ArgumentShape::kSlot:
    case ArgumentShape::kSlotSet: {
      // The parser is told how many values follow the slot, one per field letter, and whether a
      // set of slots is allowed.
      const SlotArguments parsed = ParseSlotArguments(argument, syntax.fields.size(),
                                                      syntax.shape == ArgumentShape::kSlotSet);
      if (parsed.issue != ArgumentIssue::kNone) {
        // The message spells out the expected form; kSlot with two field letters gives '(slot A, B
        // or C and 2 values)'.
        Error(line, name + " " + Quoted(argument) + ": " + IssueText(parsed.issue) + " (" +
                        (syntax.shape == ArgumentShape::kSlot ? "slot A, B or C" : "slots A-ABC") +
                        (syntax.fields.empty()
                             ? ""
                             : " and " + std::to_string(syntax.fields.size()) + " values") +
                        ")");
        return;
      }
      return Fields(command, syntax, parsed.fields, argument, line);
    }
    case ArgumentShape::kSwapSlot:
      if (!ParseSwapSlot(argument)) {
        Error(line, name + " " + Quoted(argument) + ": " + IssueText(ArgumentIssue::kOutOfRange));
      }
      return;
    case ArgumentShape::kChannel: {
      const ChannelArguments parsed = ParseChannelArguments(argument, syntax.fields.size());
      // For a channel command a bad number means the channel itself, so it is reported with the
      // channel range rather than the general text.
      if (parsed.issue == ArgumentIssue::kBadNumber) {
        Error(line, name + " " + Quoted(argument) + ": channel must be 0-" +
                        std::to_string(kSoundEffectChannels - 1));
        return;
      }
      if (parsed.issue != ArgumentIssue::kNone) {
        Error(line, name + " " + Quoted(argument) + ": " + IssueText(parsed.issue));
        return;
      }
      return Fields(command, syntax, parsed.fields, argument, line);
    }
    case ArgumentShape::kFields: {
      const auto values = SplitCommas(argument);
      // Extra values beyond the field letters are accepted; Fields checks only as many as both
      // lists hold.
      if (values.size() < syntax.fields.size()) {
        Error(line, name + " " + Quoted(argument) + ": needs " +
                        std::to_string(syntax.fields.size()) + " values separated by ','");
        return;
      }
      return Fields(command, syntax, values, argument, line);
    }
    case ArgumentShape::kPictureCondition:
      // #if reads one argument and opens a block whose text is already the message given if it is
      // never closed.
      pictureConditions_.push_back({"#if without #endif", line});
      return;
    default:
      return;
  }
}

void ScriptLint::Fields(std::string_view command, const CommandSyntax& syntax,
                        const std::vector<std::string_view>& values, std::string_view argument,
                        int line) {
  for (std::size_t i = 0; i < syntax.fields.size() && i < values.size(); ++i) {
    // 'f' values are file names under the syntax's folder; all other letters go through
    // FieldProblem.
    if (syntax.fields[i] == 'f') {
      ExpectFile(line, std::string(syntax.folder) + std::string(values[i]), "file");
      continue;
    }
    const std::string problem = FieldProblem(syntax.fields[i], values[i]);
    if (!problem.empty()) {
      Error(line, std::string(command) + " " + Quoted(argument) + ": " + Quoted(values[i]) + ": " +
                      problem);
    }
  }
}

// Skips any tokens up to the first '{', so text between a command and its brace is not checked.
bool ScriptLint::FindBlockStart(std::string_view command, int line) {
  while (true) {
    const ScriptToken& token = Next();
    if (AtEnd(token)) {
      Error(line, std::string(command) + ": no '{' follows");
      return false;
    }
    if (token.text == "{") return true;
  }
}

void ScriptLint::TextBlock(const ScriptToken& command) {
  // The speaker and the voices come from the command token itself; each voice is checked as
  // SOUND\VOICE\name.ogg.
  const int speaker = TextCommandSpeaker(command.text);
  if (speaker < 0 || speaker >= kCharNameCount) {
    Error(command.line, Quoted(command.text) + ": speaker number must be 0-" +
                            std::to_string(kCharNameCount - 1));
  }
  for (std::string_view voice : TextCommandVoices(command.text)) {
    ExpectFile(command.line, "SOUND\\VOICE\\" + std::string(voice) + ".ogg", "voice");
  }
  // Without a '{' the page is not read.
  if (!FindBlockStart("@text", command.line)) return;
  int lines = 0;
  while (true) {
    const ScriptToken& token = Next();
    if (AtEnd(token)) {
      Error(command.line, "@text: the page is never closed with '}'");
      return;
    }
    if (IsLineEnd(token.text)) continue;
    // '},nowait' closes a page just as '}' does.
    if (token.text == "}" || token.text == "},nowait") return;
    // Each token other than a line end counts as one text line; the fourth line is reported once,
    // and later lines are still measured.
    if (++lines == kMaxPageLines + 1) {
      Error(token.line, "@text: more than three lines on one page");
    }
    // Length is counted the way the text window counts characters, not in bytes.
    const int length = CountWindowChars(token.text);
    if (length > TextWindowPage::kMaxLineChars) {
      Error(token.line, "text line has " + std::to_string(length) + " characters (at most " +
                            std::to_string(TextWindowPage::kMaxLineChars) + ")");
    }
  }
}

void ScriptLint::DefTextBlock(int line) {
  if (!FindBlockStart("@def_text", line)) return;
  while (true) {
    const ScriptToken& number = Next();
    if (AtEnd(number)) {
      Error(line, "@def_text: the block is never closed with '}'");
      return;
    }
    if (IsLineEnd(number.text)) continue;
    if (number.text == "}") return;
    // An entry is four tokens read in one go, and the name and flag must share the number's line.
    const ScriptToken& name = Next();
    const ScriptToken& color = Next();
    const ScriptToken& flag = Next();
    // The end token repeats, so testing only the flag also catches a name or colour missing at the
    // end. The four tokens stay consumed either way, so after a bad entry the check resumes at the
    // token that follows them.
    if (AtEnd(flag) || name.line != number.line || flag.line != number.line) {
      Error(number.line, "@def_text: an entry is a number, a name, a colour and on/off");
      if (AtEnd(flag)) return;
      continue;
    }
    // Speaker numbers must be plain digits below kCharNameCount.
    if (!IsAllDigits(number.text) || PlainDecimal(number.text) >= kCharNameCount) {
      Error(number.line, "@def_text: speaker number " + Quoted(number.text) + " must be 0-" +
                             std::to_string(kCharNameCount - 1));
    }
    // The name is measured in window characters against the name field's limit.
    const int length = CountWindowChars(name.text);
    if (length > TextWindowPage::kMaxNameChars) {
      Error(number.line, "name " + Quoted(name.text) + " has " + std::to_string(length) +
                             " characters (at most " +
                             std::to_string(TextWindowPage::kMaxNameChars) + ")");
    }
    if (!IsHexNumber(color.text)) {
      Error(number.line, "@def_text: colour " + Quoted(color.text) + " is not hexadecimal");
    }
  }
}

void ScriptLint::SelectBlock(int line) {
  if (!FindBlockStart("@select", line)) return;
  int choices = 0;
  while (true) {
    const ScriptToken& token = Next();
    if (AtEnd(token)) {
      Error(line, "@select: the block is never closed with '}'");
      return;
    }
    if (token.text == "}") return;
    if (IsLineEnd(token.text)) continue;
    // Each choice is 'text,target', split at the first comma; a choice with no comma is reported
    // and not counted.
    const std::size_t comma = token.text.find(',');
    if (comma == std::string::npos) {
      Error(token.line, "@select: choice " + Quoted(token.text) + " has no ',target'");
      continue;
    }
    // Only choices with a comma are counted, and the fifth one is reported once.
    if (++choices == kMaxChoices + 1) Error(token.line, "@select: more than four choices");
    ExpectChoiceTarget(token.line, std::string_view(token.text).substr(comma + 1), "@select");
  }
}

void ScriptLint::BattleSelectBlock(int line) {
  if (!FindBlockStart("@battle_select", line)) return;
  int choices = 0;
  while (true) {
    const ScriptToken& token = Next();
    if (AtEnd(token)) {
      Error(line, "@battle_select: the block is never closed with '},seconds,target'");
      return;
    }
    if (IsLineEnd(token.text)) continue;
    // The block ends at the first token containing '},', and the text after it is
    // 'seconds[,target]': '},30,*timeout' gives a limit of 30 and a label target.
    if (const std::size_t closing = token.text.find("},"); closing != std::string::npos) {
      const auto limit = SplitCommas(std::string_view(token.text).substr(closing + 2));
      if (!IsAllDigits(limit[0])) {
        Error(token.line, "@battle_select: time limit " + Quoted(limit[0]) + " is not a number");
      }
      // The target is optional; an empty one after the comma is not checked.
      if (limit.size() > 1 && !limit[1].empty()) {
        ExpectChoiceTarget(token.line, limit[1], "@battle_select");
      }
      return;
    }
    // Other lines must be exactly text,target,value, and the value may carry a minus sign.
    const auto fields = SplitCommas(token.text);
    if (fields.size() != 3) {
      Error(token.line, "@battle_select: " + Quoted(token.text) + " must be text,target,value");
      continue;
    }
    // Only three-field lines are counted, and the fifth one is reported once.
    if (++choices == kMaxChoices + 1) Error(token.line, "@battle_select: more than four lines");
    ExpectChoiceTarget(token.line, fields[1], "@battle_select");
    if (!IsNumber(fields[2])) {
      Error(token.line, "@battle_select: value " + Quoted(fields[2]) + " is not a number");
    }
  }
}

}  // namespace advrun
