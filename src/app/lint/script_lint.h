#pragma once
// Checks one script the way the interpreter will read it, token by token from the top, without
// following jumps or conditions: every statement and command is taken in turn, its arguments
// read and checked with the interpreter's own command table and argument parsers, the blocks it
// opens followed to their end, and every file, label and script it names looked up.
#include <string>
#include <string_view>
#include <vector>

#include "app/lint/game_file_check.h"
#include "app/lint/lint_report.h"
#include "script/command_syntax.h"

namespace advrun {

struct ScriptToken {
  std::string text;  // CP932
  int line = 0;
};

// The tokens of a script as the interpreter receives them, each with the line it stands on
// (line ends included). An empty list when the bytes do not form a script.
std::vector<ScriptToken> TokeniseScript(std::string_view path, std::string_view bytes);

class ScriptLint {
 public:
  ScriptLint(std::string_view path, std::vector<ScriptToken> tokens, GameFileCheck& files,
             LintReport& report);
  void Run();

 private:
  struct OpenBlock {
    std::string what;
    int line = 0;
  };

  const ScriptToken& Next();
  bool AtEnd(const ScriptToken& token) const;
  void Error(int line, const std::string& message);
  void ExpectFile(int line, std::string_view gameName, std::string_view what);
  void ExpectScript(int line, std::string_view path, std::string_view command);
  void ExpectLabel(int line, std::string_view reference, std::string_view command);
  void ExpectChoiceTarget(int line, std::string_view target, std::string_view command);

  void Statement(const ScriptToken& token);
  void Condition(const ScriptToken& token);
  void VariableReference(int line, std::string_view reference);
  void VariableStatement(const ScriptToken& token);
  void Command(int index, const ScriptToken& token);
  void Argument(std::string_view command, const CommandSyntax& syntax, int line);
  void Fields(std::string_view command, const CommandSyntax& syntax,
              const std::vector<std::string_view>& values, std::string_view argument, int line);
  bool FindBlockStart(std::string_view command, int line);
  void TextBlock(const ScriptToken& token);
  void DefTextBlock(int line);
  void SelectBlock(int line);
  void BattleSelectBlock(int line);

  std::string path_;
  std::vector<ScriptToken> tokens_;
  std::size_t position_ = 0;
  GameFileCheck& files_;
  LintReport& report_;
  std::vector<std::string> labels_;  // label tokens ("name:") of the script
  std::vector<OpenBlock> conditions_;
  std::vector<OpenBlock> pictureConditions_;
};

}  // namespace advrun
