/*
 * Checks that ParseCommandLine fills CommandLineOptions from the program's own double-dash options
 * and refuses unknown options and bad values with an error text. Every other argument is gathered
 * into gameCommandLine for the game. FindGameOptions then searches that text for the game's three
 * switches by case-sensitive substring, so the tests also fix what the game ends up seeing.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace advrun {
namespace {

TEST(CommandLine, ReadsEveryOptionAndKeepsTheRestForTheGame) {
  CommandLineOptions options;
  std::string error;
  // The single-dash game options are interleaved with the program's options. The last expectation
  // shows they are kept in their original order, joined by one space, while the program's options
  // and their values are removed.
  ASSERT_TRUE(
      ParseCommandLine({"-window", "--game", "dir", "--headless", "--frames", "30", "--frame-ms",
                        "33", "--input", "in.txt", "--script", "ch1", "--log-stderr",
                        "--screenshot", "s.png", "-low_movie", "--report-frames",
                        "--quit-at-title"},
                       options, error))
      << error;
  EXPECT_EQ(options.gameDir, "dir");
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 30);
  EXPECT_EQ(options.frameMs, 33u);
  EXPECT_EQ(options.inputFile, "in.txt");
  EXPECT_EQ(options.script, "ch1");
  EXPECT_TRUE(options.logStderr);
  EXPECT_EQ(options.screenshot, "s.png");
  EXPECT_TRUE(options.reportFrames);
  EXPECT_TRUE(options.quitAtTitle);
  EXPECT_EQ(options.gameCommandLine, "-window -low_movie");
}

TEST(CommandLine, RefusesUnknownOptionsAndBadValues) {
  // Each row fails on its own: a misspelt or wrongly cased option, an option that needs a value
  // but has none, a negative or non-numeric frame count, an out-of-range frame time, or an empty
  // input path. Every failure must also leave an error message.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--windowed"},
      {"--Window"},
      {"--low-movie"},
      {"--full=1"},
      {"---full"},
      {"--game"},
      {"--frames", "-1"},
      {"--frames", "3x"},
      {"--frame-ms"},
      {"--frame-ms", "70000"},
      {"--input", ""},
      {"--script"},
  };
  for (const auto& args : bad) {
    CommandLineOptions options;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, options, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// The game's options also come with two dashes; they reach the game's own text, where its
// substring search finds them, and the program's options around them are still read.
TEST(CommandLine, DoubleDashGameOptionsAreTheGamesOwn) {
  struct Case {
    std::vector<std::string> args;
    const char* gameText;
    bool lowMovie, full, window;
  };
  // The last three fields are the expected lowMovie, full and window flags. The fifth and seventh
  // rows show that game options reach the game text in order, and that program options around
  // them, such as --frames 3 and --game dir, are still consumed.
  const Case cases[] = {
      {{"--window"}, "--window", false, false, true},
      {{"--full"}, "--full", false, true, false},
      {{"--fullscreen"}, "--fullscreen", false, true, false},
      {{"--low_movie"}, "--low_movie", true, false, false},
      {{"--full", "--window"}, "--full --window", false, true, true},
      {{"--headless", "--window", "--frames", "3"}, "--window", false, false, true},
      {{"-full", "--low_movie", "--game", "dir"}, "-full --low_movie", true, true, false},
  };
  for (const Case& c : cases) {
    CommandLineOptions options;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(c.args, options, error)) << c.gameText << ": " << error;
    EXPECT_EQ(options.gameCommandLine, c.gameText);
    const GameOptions found = FindGameOptions(options.gameCommandLine);
    EXPECT_EQ(found.lowMovie, c.lowMovie) << c.gameText;
    EXPECT_EQ(found.full, c.full) << c.gameText;
    EXPECT_EQ(found.window, c.window) << c.gameText;
  }
}

TEST(CommandLine, GameOptionsAreFoundAnywhereInTheText) {
  struct Case {
    const char* text;
    bool lowMovie, full, window;
  };
  // "-fullscreen" counts as full because the search for the full switch matches inside it.
  // "x-low_movieY" shows that characters around a switch do not stop the match.
  const Case cases[] = {
      {"", false, false, false},
      {"-full", false, true, false},
      {"-fullscreen", false, true, false},
      {"-window -full", false, true, true},
      {"x-low_movieY", true, false, false},
      {"-Full -WINDOW", false, false, false},  // case matters
  };
  for (const Case& c : cases) {
    GameOptions found = FindGameOptions(c.text);
    EXPECT_EQ(found.lowMovie, c.lowMovie) << c.text;
    EXPECT_EQ(found.full, c.full) << c.text;
    EXPECT_EQ(found.window, c.window) << c.text;
  }
}

}  // namespace
}  // namespace advrun
