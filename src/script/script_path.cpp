/*
 * Builds the package paths of scripts by putting kScriptFolder in front and adding ".scp" where
 * needed, and removes the folder again so log lines show the short name.
 */
#include "script/script_path.h"

namespace advrun {

std::string ScriptPathForName(std::string_view name) {
  std::string path(kScriptFolder);
  path.append(name);
  if (name.find(".scp") == std::string_view::npos) path += ".scp";
  return path;
}

std::string ScriptPathForChoiceTarget(std::string_view target) {
  std::string path(kScriptFolder);
  path.append(target);
  path += ".scp";
  return path;
}

std::string_view ScriptNameOfPath(std::string_view path) {
  if (path.starts_with(kScriptFolder)) path.remove_prefix(kScriptFolder.size());
  return path;
}

}  // namespace advrun
