/*
 * Splits advrun's arguments into its own "--" options and the game's command-line text, which the
 * game later searches for its flags by substring. ParseCommandLine walks argv once and resets the
 * output first. Options that take a value consume the next argument, and numbers must parse in
 * full. FindGameOptions reads only the collected game text, never argv itself.
 */
#include "app/command_line.h"

#include <charconv>

namespace advrun {
namespace {

// The game's own options written with two dashes, as players type them for other programs. The
// game finds its options by substring search, so they go into its command-line text unchanged
// ("--fullscreen" holds "-full").
bool IsDoubleDashGameOption(const std::string& arg) {
  return arg == "--window" || arg == "--full" || arg == "--fullscreen" || arg == "--low_movie";
}

template <typename T>
bool ParseNumber(const std::string& text, T& value) {
  // from_chars parses into T's own type, so a minus sign fails for unsigned T, and a value that
  // does not fit gives result_out_of_range.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: for "12x", from_chars stops at "x", so end falls short and the
  // parse fails.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLineOptions& out,
                      std::string& error) {
  // Each call starts from defaults. On failure, `out` keeps whatever options were parsed before
  // the bad one.
  out = CommandLineOptions{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first two characters are tested. "-window", "low_movie" and plain words all go into
    // the game text in their original order, separated by single blanks.
    if (arg.rfind("--", 0) != 0 || IsDoubleDashGameOption(arg)) {
      if (!out.gameCommandLine.empty()) out.gameCommandLine += ' ';
      out.gameCommandLine += arg;
      continue;
    }
    auto value = [&](std::string& into) {
      // The value is always the next argument, even one starting with "--": "--game --headless"
      // sets gameDir to "--headless". An empty next argument counts as missing.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      // Pre-incrementing `i` consumes the value, so the loop does not read it again as an option.
      into = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--game") {
      if (!value(out.gameDir)) return false;
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--frames") {
      std::int64_t frames = 0;
      if (!value(text)) return false;
      // The signed type accepts "-3", so negative counts are rejected here. "0" is allowed.
      if (!ParseNumber(text, frames) || frames < 0) {
        error = "--frames needs a whole number of frames, not '" + text + "'";
        return false;
      }
      out.frames = frames;
    } else if (arg == "--frame-ms") {
      std::uint32_t ms = 0;
      if (!value(text)) return false;
      // A uint32 already rejects "-1"; this check adds only the upper limit. "0" and "60000" pass,
      // "60001" fails.
      if (!ParseNumber(text, ms) || ms > 60000) {
        error = "--frame-ms needs milliseconds between 0 and 60000, not '" + text + "'";
        return false;
      }
      out.frameMs = ms;
    } else if (arg == "--input") {
      if (!value(out.inputFile)) return false;
    } else if (arg == "--script") {
      if (!value(out.script)) return false;
    } else if (arg == "--log-stderr") {
      out.logStderr = true;
    } else if (arg == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (arg == "--lint") {
      out.lint = true;
    } else if (arg == "--report-frames") {
      out.reportFrames = true;
    } else if (arg == "--quit-at-title") {
      out.quitAtTitle = true;
    } else if (arg == "--help") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

std::string UsageText() {
  return "Usage: advrun [options] [-window | -full] [-low_movie]\n"
         "Plays the game in the current folder (or --game DIR).\n"
         "\n"
         "  -window, --window    start in a window (kept in system.dat)\n"
         "  -full, --full        start in full screen (kept in system.dat; also --fullscreen)\n"
         "  -low_movie           play the low-resolution movies of DATA\\2\\ (also --low_movie)\n"
         "  --game DIR           run the game in DIR\n"
         "  --headless           no window: CPU renderer, fixed frame time, silent audio\n"
         "  --frames N           stop after N frames\n"
         "  --frame-ms MS        fixed elapsed time per frame (16 in headless runs)\n"
         "  --input FILE         timed input events, one per line: FRAME ACTION ARGS\n"
         "  --script NAME        start the story at SCP\\NAME right after start-up\n"
         "  --log-stderr         print every log line to stderr as it is added (UTF-8)\n"
         "  --screenshot FILE    write the last frame as a PNG\n"
         "  --lint               check the game folder's scripts, files and lists, print\n"
         "                       FILE:LINE: message lines; exit 1 when errors were found\n"
         "  --report-frames      print \"frames run: N\" on stdout when the program ends\n"
         "  --quit-at-title      print \"title shown\" on stdout once the title's first frame\n"
         "                       is on screen, then end as the close box does (start-up timing)\n"
         "  --help               this text\n"
         "  --version            the program's version\n";
}

// Each flag is tested on its own substring, so "-window -full" sets both window and full.
// "--fullscreen" counts as "-full" because it contains that text.
GameOptions FindGameOptions(const std::string& gameCommandLine) {
  GameOptions options;
  options.lowMovie = gameCommandLine.find("-low_movie") != std::string::npos;
  options.full = gameCommandLine.find("-full") != std::string::npos;
  options.window = gameCommandLine.find("-window") != std::string::npos;
  return options;
}

}  // namespace advrun
