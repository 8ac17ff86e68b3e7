#include "app/command_line.h"

#include <gtest/gtest.h>

namespace advrun {
namespace {

TEST(CommandLine, ReadsEveryOptionAndKeepsTheRestForTheGame) {
  CommandLineOptions options;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(
      {"-window", "--game", "dir", "--headless", "--frames", "30", "--frame-ms", "33", "--input",
       "in.txt", "--script", "ch1", "--log-stderr", "--screenshot", "s.png", "-low_movie"},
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
  EXPECT_EQ(options.gameCommandLine, "-window -low_movie");
}

TEST(CommandLine, RefusesUnknownOptionsAndBadValues) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fullscreen"},   {"--game"},     {"--frames", "-1"},
      {"--frames", "3x"}, {"--frame-ms"}, {"--frame-ms", "70000"},
      {"--input", ""},    {"--script"},
  };
  for (const auto& args : bad) {
    CommandLineOptions options;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, options, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(CommandLine, GameOptionsAreFoundAnywhereInTheText) {
  struct Case {
    const char* text;
    bool lowMovie, full, window;
  };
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
