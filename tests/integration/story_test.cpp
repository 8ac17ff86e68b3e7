// Whole headless runs of the story: a small game folder with a test script, timed input from an
// --input file, and assertions on what the run logged and drew. Variable statements in the scripts
// ("$[n] = 1") leave a log line when the story gets past the page before them, so each test can
// tell on which frame a page was passed.
#include "integration/story_run.h"

namespace advrun::testing {
namespace {

const std::string kOnePage = "@text,0 {\nあいうえおかきくけこ\n}\n" + Marker(1) + "@wait 100000\n";

TEST_F(StoryRun, FastestSpeedCompletesThePageInOneFrame) {
  // Frame 0 sets up the page, frame 1 types it; a click on frame 2 already continues the story.
  EXPECT_TRUE(Has(Run(kOnePage, "2 click 400 300\n", 4, 7), Passed(1)));
  // One step slower, the same click only completes the page.
  EXPECT_FALSE(Has(Run(kOnePage, "2 click 400 300\n", 8, 6), Passed(1)));
}

TEST_F(StoryRun, AClickCompletesThePageAndASecondContinues) {
  EXPECT_FALSE(Has(Run(kOnePage, "3 click 400 300\n", 40, 0), Passed(1)));
  EXPECT_TRUE(Has(Run(kOnePage, "3 click 400 300\n5 click 400 300\n", 7, 0), Passed(1)));
}

const std::string kTwoPages =
    "@text,0 {\nあいう\n}\n" + Marker(1) + "@text,0 {\nえお\n}\n" + Marker(2) + "@wait 100000\n";

TEST_F(StoryRun, RightClickHidesTheWindowAndAClickBringsItBack) {
  const std::string hideAndReturn = "3 rclick 400 300\n20 click 400 300\n40 click 400 300\n";
  // Hidden, the first click only brings the window back; the second continues one page.
  auto lines = Run(kTwoPages, hideAndReturn, 50, 7);
  EXPECT_TRUE(Has(lines, Passed(1)));
  EXPECT_FALSE(Has(lines, Passed(2)));
  // Without the right click the same two clicks pass both pages.
  lines = Run(kTwoPages, "20 click 400 300\n40 click 400 300\n", 50, 7);
  EXPECT_TRUE(Has(lines, Passed(2)));

  // What the player sees: the window is gone while hidden and back after the click.
  Run(kTwoPages, hideAndReturn, 15, 7, "hidden.png");
  EXPECT_EQ(ScreenshotPixel("hidden.png", 100, 560), 0xFF000000u);
  Run(kTwoPages, hideAndReturn, 35, 7, "shown.png");
  // The window colour drawn at (255 / 5) * 4 = 204 over black.
  const std::uint32_t shown = ScreenshotPixel("shown.png", 100, 560);
  EXPECT_NEAR((shown >> 16) & 0xFF, 0x30 * 204 / 255, 1);
  EXPECT_NEAR((shown >> 8) & 0xFF, 0x60 * 204 / 255, 1);
  EXPECT_NEAR(shown & 0xFF, 0xC0 * 204 / 255, 1);
}

TEST_F(StoryRun, HoldingCtrlPassesEveryPage) {
  const std::string pages =
      "@text,0 {\nあ▽い\n}\n@text,0 {\nう\nえ\n}\n@keywait\n@text,0 {\nお\n}\n" + Marker(9) +
      "@wait 100000\n";
  EXPECT_TRUE(Has(Run(pages, "0 down lctrl\n", 12, 0), Passed(9)));
  EXPECT_FALSE(Has(Run(pages, "", 12, 0), Passed(9)));
}

const std::string kSelect =
    "@select {\n北へ,*north\n東へ,*east\n南へ,*south\n}\n"
    "north:\n" +
    Marker(1) +
    "@wait 100000\n"
    "east:\n" +
    Marker(2) +
    "@wait 100000\n"
    "south:\n" +
    Marker(3) + "@wait 100000\n";

TEST_F(StoryRun, AChoiceTakenByKeyboardLandsOnItsLabel) {
  const auto lines = Run(kSelect, "2 key down\n4 key enter\n", 8, 5);
  EXPECT_TRUE(Has(lines, "JUMP : ラベル *east"));
  EXPECT_TRUE(Has(lines, Passed(2)));
  EXPECT_FALSE(Has(lines, Passed(1)));
}

TEST_F(StoryRun, AChoiceTakenByMouseLandsOnItsLabel) {
  // Three boxes: the third spans y 322-350 below the origin (144, 172).
  const auto lines = Run(kSelect, "2 click 300 336\n", 6, 5);
  EXPECT_TRUE(Has(lines, "JUMP : ラベル *south"));
  EXPECT_TRUE(Has(lines, Passed(3)));
  // A click between the boxes decides nothing.
  EXPECT_FALSE(Has(Run(kSelect, "2 click 300 300\n", 6, 5), "JUMP"));
}

TEST_F(StoryRun, TheTimedChoiceRunsOutToItsTimeoutTarget) {
  const std::string battle =
      "@battle_select {\n戦う,*fight,0\n逃げる,*run,0\n},1,*late\n"
      "fight:\n" +
      Marker(1) +
      "@wait 100000\n"
      "run:\n" +
      Marker(2) +
      "@wait 100000\n"
      "late:\n" +
      Marker(7) + "@wait 100000\n";
  // One second: 63 frames of 16 ms exceed it, counting the frame that opened the choice.
  EXPECT_FALSE(Has(Run(battle, "", 62, 5), "JUMP"));
  const auto lines = Run(battle, "", 64, 5);
  EXPECT_TRUE(Has(lines, "JUMP : ラベル *late"));
  EXPECT_TRUE(Has(lines, Passed(7)));
  EXPECT_FALSE(Has(lines, Passed(1)));
}

TEST_F(StoryRun, UnlocksReachDataDatWhileTheGameRuns) {
  game_.Remove("data.dat");
  const auto lines = Run("@OMOIDE_FLAG_SET 3\n@movie_load f2add.mpg\n" + Marker(1) +
                             "@wait 100000\n",
                         "", 10, 5);
  ASSERT_TRUE(Has(lines, Passed(1)));
  const auto record = game_.ReadBytes("data.dat");
  ASSERT_EQ(record.size(), 161u);
  EXPECT_EQ(record[103], 1);  // scene flag 3, even though no movie file exists
  EXPECT_EQ(record[132], 1);  // movie flag 1 (f2add)
  int set = 0;
  for (std::uint8_t flag : record) set += flag;
  EXPECT_EQ(set, 2);
}

}  // namespace
}  // namespace advrun::testing
