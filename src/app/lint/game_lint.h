#pragma once
// "advrun --lint": checks a game folder for authors without opening a window. Every script of
// system.pkd, the files they name and the gallery lists; the findings go to `out` as
// "FILE:LINE: message" lines in UTF-8.
#include <cstdio>
#include <filesystem>

#include "app/lint/lint_report.h"

namespace advrun {

struct GamePackages;

// Lints the game whose packages are open and whose loose files are below `root`.
LintReport LintGame(const GamePackages& packages, const std::filesystem::path& root);

// Opens the game folder and lints it: exit code 1 when an error was found (or the folder has no
// system.pkd), 0 otherwise.
int RunLint(const std::filesystem::path& gameDir, std::FILE* out);

}  // namespace advrun
