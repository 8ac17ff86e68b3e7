#pragma once
// The command names in the order the interpreter tries them, each with its handler. A token is
// compared with the names by whole-token equality, except "@text," which matches any token that
// contains it (the text command carries its arguments in the same token).
#include <string>
#include <string_view>

#include "script/command_syntax.h"
#include "script/script_engine.h"

namespace advrun {

struct CommandEntry {
  std::string_view name;
  ScriptEngine::Handler handler;
  CommandSyntax syntax;
};

// Index of the command a token selects in the table, -1 for none.
int MatchCommand(std::string_view token);
const CommandEntry& CommandAt(int index);
int CommandCount();
// Commands before "]" in the order; a clickable block's skip-mode rule applies to all others.
constexpr int kCommandsBeforeClickableEnd = 3;

}  // namespace advrun
