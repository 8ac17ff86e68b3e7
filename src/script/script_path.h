#pragma once
// How a script name becomes its entry in system.pkd. @load, --script and the story start take a
// name that gets ".scp" appended unless it already contains ".scp" (lower case, anywhere), so
// "start" and "start.scp" open the same file; a choice target always gets ".scp" appended.
#include <string>
#include <string_view>

namespace advrun {

inline constexpr std::string_view kScriptFolder = "SCP\\";

// "SCP\" + name, with ".scp" appended unless the name contains it.
std::string ScriptPathForName(std::string_view name);
// "SCP\" + target + ".scp".
std::string ScriptPathForChoiceTarget(std::string_view target);
// The name part of a path made above ("SCP\start.scp" -> "start.scp"); other text unchanged.
std::string_view ScriptNameOfPath(std::string_view path);

}  // namespace advrun
