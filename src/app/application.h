#pragma once
// The process from start to end: the command line, the packages, the settings file, the single
// instance, the window and the devices in the game's fixed order, the main loop, and the orderly
// end with the optional log dump. Returns the process exit code.
#include <functional>
#include <string>
#include <vector>

namespace advrun {

// Exit codes besides the game's own (-1 when system.pkd or its settings file is missing, 0 after a
// normal end or when another copy was raised).
inline constexpr int kExitStartFailed = 1;  // the window or the display device could not be made
inline constexpr int kExitUsage = 2;        // a bad command line

// The version text of the game and the version of this program.
inline constexpr char kGameVersionText[] = "Version 1.00 BUILD 1 (2007/12/06)";

class CADV;

// `extraComposition` is called right after the subsystems are plugged in, so a test can plug in a
// probe screen and drive the whole start-up in-process.
int RunApplication(const std::vector<std::string>& args,
                   const std::function<void(CADV&)>& extraComposition = {});

}  // namespace advrun
