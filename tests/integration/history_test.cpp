// The text history in whole headless runs: Page Up opens it over the story, the pages before the
// current one are read again, a rollback takes the story back to an older page with that page's
// scene and variables, a return puts the text window back as it was, pages written under
// @rollback_off cannot be rolled back to, and an entry's voice can be heard again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "integration/story_run.h"
#include "sound/sound_fixtures.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kRed = 0xFFC02020;
constexpr std::uint32_t kGreen = 0xFF20C040;
constexpr std::uint32_t kRollbackLit = 0xFFFF0000;
constexpr std::uint32_t kReturnLit = 0xFF00FF00;

// Page 1 on red, pages 3 and 4 on green; $[5] is the page's number while it is shown.
const std::string kFourPages =
    "@bg_load red.png\n@bg_change 1\n"
    "$[5] = 1\n@text,0 {\n一ページ目\n}\n"
    "$[5] = 2\n@text,0 {\n二ページ目\n}\n"
    "@bg_load green.png\n@bg_change 1\n"
    "$[5] = 3\n@text,0 {\n三ページ目\n}\n"
    "$[5] = 4\n@text,0 {\n四ページ目\n}\n"
    "@wait 100000\n";
// Clicks turn to pages 2, 3 and 4 (the background changes wait a little).
const std::string kToPageFour = "30 click 400 300\n50 click 400 300\n80 click 400 300\n";

struct Fill {
  int x, y, w, h;
  std::uint32_t argb;
};

// A 256x256 sheet, transparent but for the given rectangles.
std::vector<std::uint8_t> SheetPng(const std::vector<Fill>& fills) {
  std::vector<std::uint32_t> pixels(256 * 256, 0);
  for (const Fill& f : fills) {
    for (int y = f.y; y < f.y + f.h; ++y) {
      for (int x = f.x; x < f.x + f.w; ++x) pixels[static_cast<std::size_t>(y) * 256 + x] = f.argb;
    }
  }
  return EncodePngArgb(256, 256, pixels.data(), true);
}

// The history's buttons in plain colours a screenshot can tell apart.
std::vector<std::uint8_t> BacklogPicture() {
  return SheetPng({{0, 0, 128, 16, 0xFF800000},
                   {0, 16, 128, 16, kRollbackLit},
                   {128, 0, 64, 16, 0xFF008000},
                   {128, 16, 64, 16, kReturnLit},
                   {0, 32, 16, 16, 0xFFFFFFFF},
                   {16, 32, 16, 16, 0xFFFFFFFF},
                   {32, 32, 16, 67, 0xFFFFFFFF}});
}

class HistoryRun : public StoryRun {
 protected:
  void SetUp() override {
    StoryRun::SetUp();
    backgrounds = {{"BG\\red.png", PlainPng(800, 600, kRed)},
                   {"BG\\green.png", PlainPng(800, 600, kGreen)}};
    systemExtras = {{"SYSTEM\\backlog.png", BacklogPicture()}};
  }

  static int Count(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(HistoryRun, RollingBackTwoPagesUpResumesThereWithThatPagesSceneAndVariables) {
  // Page Up opens on page 3, two more go back to page 1; Left picks the rollback button once the
  // buttons have slid in, Enter rolls back.
  const std::string toPageOne = kToPageFour + "100 key pgup\n110 key pgup\n120 key pgup\n";
  Run(kFourPages, toPageOne + "150 key left\n", 155, 7, "history.png");
  // Over the current (green) scene, with the rollback button lit and the return button not.
  EXPECT_EQ(ScreenshotPixel("history.png", 10, 10), kGreen);
  EXPECT_EQ(ScreenshotPixel("history.png", 640, 580), kRollbackLit);
  EXPECT_EQ(ScreenshotPixel("history.png", 735, 580), 0xFF008000u);

  // After the rollback: page 1 again, on red, with $[5] back at 1 (its change to 2 comes again).
  // The history held only the replayed page then, so Page Up at 190 opens nothing and the click
  // at 210 turns the page.
  const std::string rollBack = toPageOne + "150 key left\n160 key enter\n";
  auto lines = Run(kFourPages, rollBack, 185, 7, "rolled_back.png");
  EXPECT_TRUE(Has(lines, "Rolled back to history entry 0"));
  EXPECT_EQ(ScreenshotPixel("rolled_back.png", 10, 10), kRed);
  lines = Run(kFourPages, rollBack + "190 key pgup\n210 click 400 300\n", 225, 7);
  EXPECT_EQ(Count(lines, "$[5] (1) -> (2)"), 2);
  EXPECT_EQ(Count(lines, "$[5] (4) -> (2)"), 0);
}

TEST_F(HistoryRun, ReturnAndPagingDownPastTheNewestPutTheWindowBackAsItWas) {
  Run(kFourPages, kToPageFour, 98, 7, "before.png");
  // Page Up and Page Down: page 3, then past the newest entry out of the history.
  Run(kFourPages, kToPageFour + "100 key pgup\n110 key pgdn\n", 111, 7, "paged_out.png");
  EXPECT_LT(DifferingPixels("before.png", "paged_out.png"), 100);
  // Escape after paging up twice.
  Run(kFourPages, kToPageFour + "100 key pgup\n105 key kp9\n110 key esc\n", 111, 7, "escaped.png");
  EXPECT_LT(DifferingPixels("before.png", "escaped.png"), 100);
  // While open, the page shown is not the current one.
  Run(kFourPages, kToPageFour + "100 wheel +1\n", 109, 7, "open.png");
  EXPECT_GT(DifferingPixels("before.png", "open.png"), 100);
}

TEST_F(HistoryRun, TheArrowsAndTheScrollBarPageWithTheMouse) {
  // Opened on page 3 (entry 2, the newest shown); once the buttons have slid in (frame 125), the
  // down arrow stays there, the up arrow goes to page 2, a press at the top of the bar jumps to
  // page 1; a rollback then proves where it is. (Had the down arrow left the history, the later
  // clicks would have turned the story's page.)
  const std::string arrows = kToPageFour + "100 key pgup\n130 click 768 540\n140 click 768 450\n";
  const auto lines =
      Run(kFourPages, arrows + "150 click 768 470\n160 key left\n170 key enter\n", 180, 7);
  EXPECT_TRUE(Has(lines, "Rolled back to history entry 0"));
  // Without the jump the up arrow alone leaves it on page 2 (the pointer moves off the arrow
  // first: while it rests there, the arrow is the control the keys act on).
  const auto upOnly =
      Run(kFourPages, arrows + "150 move 400 300\n160 key left\n170 key enter\n", 180, 7);
  EXPECT_TRUE(Has(upOnly, "Rolled back to history entry 1"));
}

TEST_F(HistoryRun, APageWrittenUnderRollbackOffIsReadButNotRolledBackTo) {
  const std::string script =
      "@rollback_off\n$[5] = 1\n@text,0 {\n一ページ目\n}\n"
      "@rollback_on\n$[5] = 2\n@text,0 {\n二ページ目\n}\n"
      "$[5] = 3\n@text,0 {\n三ページ目\n}\n@wait 100000\n";
  const std::string toPageOne = "30 click 400 300\n50 click 400 300\n70 key pgup\n80 key pgup\n";
  // Left picks nothing; the rollback button is not drawn; Enter returns instead.
  Run(script, toPageOne + "110 key left\n", 115, 7, "locked.png");
  EXPECT_NE(ScreenshotPixel("locked.png", 640, 580), kRollbackLit);
  EXPECT_NE(ScreenshotPixel("locked.png", 640, 580), 0xFF800000u);
  EXPECT_EQ(ScreenshotPixel("locked.png", 735, 580), kReturnLit);
  const auto lines = Run(script, toPageOne + "110 key left\n120 key enter\n", 130, 7);
  EXPECT_FALSE(Has(lines, "Rolled back"));
  // A click on page 2's rollback button (after the return, Page Up opens on page 2) does roll back.
  const auto page2 = Run(script,
                         "30 click 400 300\n50 click 400 300\n70 key pgup\n"
                         "100 move 640 580\n110 click 640 580\n",
                         120, 7);
  EXPECT_TRUE(Has(page2, "Rolled back to history entry 1"));
}

TEST_F(HistoryRun, TheVKeyPlaysTheEntrysVoiceAgain) {
  std::filesystem::create_directories(game_.File("SOUND/VOICE"));
  game_.WriteBytes("SOUND/VOICE/hello.ogg", test::MakeOgg(22050, 1, 44100, 300.0));
  const std::string script =
      "@text,0,hello {\n声のあるページ\n}\n@text,0 {\n声のないページ\n}\n@wait 100000\n";
  const auto lines = Run(script, "30 click 400 300\n50 key pgup\n80 key v\n", 100, 7);
  EXPECT_EQ(Count(lines, "voice play : "), 2);  // spoken with its page, then once more
  EXPECT_TRUE(Has(lines, "hello.ogg"));
}

}  // namespace
}  // namespace advrun::testing
