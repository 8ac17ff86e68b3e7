#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "integration/title_run.h"
#include "tools/mpeg_encoder/test_movies.h"

namespace advrun::testing {
namespace {

// A three-second colour movie (one colour per second) as a loose file of the game folder.
void WriteMovie(GameFolder& game, const std::string& relative, int seconds = 3) {
  static const std::vector<std::uint8_t> movie = ColourSecondsMovie(3, 160, 120);
  const std::vector<std::uint8_t> bytes =
      seconds == 3 ? movie : ColourSecondsMovie(seconds, 160, 120);
  const std::filesystem::path path = game.Path() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Near(std::uint32_t pixel, Rgb want) {
  const int r = static_cast<int>((pixel >> 16) & 0xFF);
  const int g = static_cast<int>((pixel >> 8) & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  return std::abs(r - want.r) < 24 && std::abs(g - want.g) < 24 && std::abs(b - want.b) < 24;
}

class MovieRun : public TitleRun {
 protected:
  // The colour in the middle of the last frame of a run of `frames` frames (16 ms each).
  std::uint32_t CentreAfter(int frames, const std::string& input = "") {
    Play("@wait 100000\n", input, frames, "shot.png");
    return ScreenshotPixel("shot.png", 400, 300);
  }
};

TEST_F(MovieRun, OpeningShowsThePictureOfTheMomentThenTheTitle) {
  WriteMovie(game_, "DATA/1/opening");
  EXPECT_TRUE(Near(CentreAfter(30), SecondColour(0)));   // 0.5 s
  EXPECT_TRUE(Near(CentreAfter(100), SecondColour(1)));  // 1.6 s
  EXPECT_TRUE(Near(CentreAfter(160), SecondColour(2)));  // 2.6 s
  // The stream ends at 3 s; the title follows on the next frame.
  EXPECT_EQ(CentreAfter(200), kTitleColour);
}

TEST_F(MovieRun, RightClickOrEscapeSkipsTheOpeningOthersDoNot) {
  WriteMovie(game_, "DATA/1/opening");
  struct Case {
    const char* input;
    bool skips;
  };
  const Case cases[] = {
      {"10 rclick 400 300\n", true},
      {"10 key esc\n", true},
      {"10 click 400 300\n", false},
      {"10 rclick 900 300\n", false},  // outside the game area
      {"8 down lalt\n9 down enter\n10 key esc\n12 up enter\n12 up lalt\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const std::uint32_t centre = CentreAfter(30, c.input);
    if (c.skips) {
      EXPECT_EQ(centre, kTitleColour);
    } else {
      EXPECT_TRUE(Near(centre, SecondColour(0)));
    }
  }
}

TEST_F(MovieRun, LowMovieQualityPlaysTheSecondFolder) {
  WriteMovie(game_, "DATA/2/opening");
  // Only DATA\2\ has an opening: the normal quality finds none and goes straight to the title.
  EXPECT_EQ(CentreAfter(5), kTitleColour);
  extraArgs = {"-low_movie"};
  EXPECT_TRUE(Near(CentreAfter(30), SecondColour(0)));
}

TEST_F(MovieRun, BrokenOpeningLeadsToTheTitle) {
  std::filesystem::create_directories(game_.Path() / "DATA/1");
  std::ofstream(game_.Path() / "DATA/1/opening") << "this is not a movie";
  const RunOutcome run = Play("@wait 100000\n", "", 5, "shot.png");
  EXPECT_EQ(ScreenshotPixel("shot.png", 400, 300), kTitleColour);
  EXPECT_GE(Count(run.log, "cannot be played"), 1);
}

TEST_F(MovieRun, StoryMovieHoldsTheStoryUntilItsEndAndReplacesTheBackground) {
  WriteMovie(game_, "DATA/1/f3add.mpg", 2);
  extraArgs = {"--script", "startup"};
  const std::string script =
      "@movie_load f3add.mpg\n@movie_play\n$[1] = 1\n@movie_stop\n$[2] = 1\n@wait 100000\n";
  const RunOutcome during = Play(script, "", 90, "shot.png");  // 1.4 s into a 2 s movie
  EXPECT_EQ(Count(during.log, "$[1] (0) -> (1)"), 0);
  EXPECT_TRUE(Near(ScreenshotPixel("shot.png", 400, 300), SecondColour(1)));
  const RunOutcome after = Play(script, "", 140, "shot.png");
  EXPECT_EQ(Count(after.log, "$[1] (0) -> (1)"), 1);
  EXPECT_EQ(Count(after.log, "$[2] (0) -> (1)"), 1);
  // Stopped: the movie's picture is gone.
  EXPECT_FALSE(Near(ScreenshotPixel("shot.png", 400, 300), SecondColour(1)));
  // The unlock reached data.dat (movie flag 2 at offset 131 + 2).
  EXPECT_EQ(game_.ReadBytes("data.dat").at(133), 1);
}

}  // namespace
}  // namespace advrun::testing
