#pragma once
// The command line of advrun: our own "--" options, and everything else kept as the game's own
// command-line text, in which the game finds "-window", "-full" and "-low_movie" by substring.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace advrun {

struct CommandLineOptions {
  std::string gameDir;                   // --game DIR: run in that folder
  bool headless = false;                 // --headless
  std::optional<std::int64_t> frames;    // --frames N: stop after N frames
  std::optional<std::uint32_t> frameMs;  // --frame-ms MS: fixed elapsed time per frame
  std::string inputFile;                 // --input FILE: timed input events
  std::string script;                    // --script NAME: start the story at SCP\NAME
  bool logStderr = false;                // --log-stderr
  std::string screenshot;                // --screenshot FILE.png: the last frame
  bool lint = false;                     // --lint: check the game folder and exit
  bool reportFrames = false;             // --report-frames: the frames run, on stdout at the end
  bool quitAtTitle = false;              // --quit-at-title: "title shown" once it is, then end
  bool help = false;                     // --help
  bool version = false;                  // --version
  std::string gameCommandLine;           // every other argument, blank-separated
};

// Parses argv (without the program name). "--window", "--full", "--fullscreen" and "--low_movie"
// are the game's own options and go into its command-line text. False with `error` set for any
// other unknown "--" option, a missing or malformed value.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLineOptions& out,
                      std::string& error);

// The --help text.
std::string UsageText();

// The game's options, found anywhere in its command-line text as the game has always done (so
// "-fullscreen" also counts as "-full").
struct GameOptions {
  bool lowMovie = false;
  bool full = false;
  bool window = false;
};
GameOptions FindGameOptions(const std::string& gameCommandLine);

}  // namespace advrun
