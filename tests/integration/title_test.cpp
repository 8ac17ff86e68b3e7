// The game from its first frame: the title, a new game, the question box, the way back to the
// title and out of the program, and the story overlay's auto and skip. The new-game fade lasts
// 500 ms (32 frames of 16 ms), so a game started on frame 5 runs its script from frame 38 on.
#include "integration/title_run.h"

namespace advrun::testing {
namespace {

const std::string kTwoPages =
    "@text,0 {\nあいう\n}\n$[1] = 1\n@text,0 {\nえお\n}\n$[2] = 1\n@wait 100000\n";
const std::string kStarted = "Load Script [startup.scp]";
std::string Passed(int n) { return "$[" + std::to_string(n) + "] (0) -> (1)"; }

// The pixel of item i that no neighbour overlaps (items are 48 high, 36 apart).
constexpr int ItemPixelY(int item) { return 224 + 36 * item + 30; }

struct MenuCase {
  const char* name;
  const char* input;
  bool startsStory;
};

class TitleMenu : public TitleRun, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TitleMenu, OnlyTheNewGameRowStartsTheStory) {
  const MenuCase& c = GetParam();
  const RunOutcome run = Play(kTwoPages, std::string(c.input) + "70 click 400 300\n", 80);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Count(run.log, kStarted), c.startsStory ? 1 : 0);
  // Once in the story, a click passes its first page.
  EXPECT_EQ(Count(run.log, Passed(1)), c.startsStory ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TitleMenu,
    ::testing::Values(
        MenuCase{"ClickOnTheFirstRow", "5 click 100 240\n", true},
        // Enter without ever moving the pointer acts on row 0.
        MenuCase{"EnterBeforeAnyPointing", "5 key enter\n", true},
        // Up and down walk the items: pointed at row 2, two steps up reach row 0.
        MenuCase{"KeysFromThePointedRow", "3 move 100 300\n5 key up\n7 key up\n9 key enter\n",
                 true},
        MenuCase{"SpaceAfterWalkingDownAndBack", "5 key down\n7 key up\n9 key space\n", true},
        // Between items the 32-pixel hit rows decide: y 258 lies in no row, y 262 in row 1.
        MenuCase{"ClickInTheGapBetweenRows", "5 click 100 258\n", false},
        MenuCase{"ClickOnTheLoadRow", "5 click 100 262\n", false},
        MenuCase{"GalleryAndSettingsRowsStartNoStory",
                 "5 click 100 300\n8 click 100 340\n11 click 100 370\n14 click 100 410\n", false},
        MenuCase{"RowsBelowTheItems", "5 click 100 490\n8 click 100 520\n", false},
        MenuCase{"CancelOnTheMenuDoesNothing", "5 rclick 100 240\n8 key esc\n", false}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return info.param.name; });

TEST_F(TitleRun, TheItemUnderThePointerIsWhiteAndTheOthersAreTinted) {
  Play(kTwoPages, "3 move 100 300\n", 6, "pointed.png");
  EXPECT_EQ(ScreenshotPixel("pointed.png", 100, ItemPixelY(2)), 0xFFFFFFFFu);
  EXPECT_EQ(ScreenshotPixel("pointed.png", 100, ItemPixelY(0)), 0xFFCCCC55u);
  EXPECT_EQ(ScreenshotPixel("pointed.png", 100, ItemPixelY(6)), 0xFFCCCC55u);
  EXPECT_EQ(ScreenshotPixel("pointed.png", 500, 100), kTitleColour);

  // Without a mouse: row 0 at first, one step down lights row 1.
  Play(kTwoPages, "3 key down\n", 6, "keys.png");
  EXPECT_EQ(ScreenshotPixel("keys.png", 100, ItemPixelY(0)), 0xFFCCCC55u);
  EXPECT_EQ(ScreenshotPixel("keys.png", 100, ItemPixelY(1)), 0xFFFFFFFFu);
}

// The box colour 0x666666 at alpha 168 over the title picture.
void ExpectQuestionBoxAt(std::uint32_t pixel) {
  auto over = [](int box, int under) { return (box * 168 + under * (255 - 168)) / 255; };
  EXPECT_NEAR((pixel >> 16) & 0xFF, over(0x66, 0x20), 2);
  EXPECT_NEAR((pixel >> 8) & 0xFF, over(0x66, 0x40), 2);
  EXPECT_NEAR(pixel & 0xFF, over(0x66, 0x80), 2);
}

TEST_F(TitleRun, TheQuitItemAsksWithTheChoiceOnNo) {
  Play(kTwoPages, "5 click 100 450\n", 10, "asked.png");
  ExpectQuestionBoxAt(ScreenshotPixel("asked.png", 400, 250));
  // "No" is highlighted, "yes" not.
  EXPECT_EQ(ScreenshotPixel("asked.png", 480, 348), 0xFF00FF00u);
  EXPECT_EQ(ScreenshotPixel("asked.png", 320, 348), 0xFF400000u);
  // While the question is open the menu underneath takes no input: Enter answers the question.
  Play(kTwoPages, "5 click 100 450\n8 key enter\n", 12, "answered.png");
  EXPECT_EQ(ScreenshotPixel("answered.png", 400, 250), kTitleColour);
}

struct QuitCase {
  const char* name;
  const char* input;
  bool quits;
  bool stillAsking = false;
};

class QuitQuestion : public TitleRun, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestion, YesEndsTheProgramAfterSavingTheReadRecord) {
  const QuitCase& c = GetParam();
  const RunOutcome run = Play(kTwoPages, c.input, 60, "end.png");
  EXPECT_EQ(run.exitCode, 0);
  // text.dat is written on the way out; staying on the title writes nothing.
  EXPECT_EQ(run.readRecordWritten, c.quits);
  if (c.stillAsking) {
    ExpectQuestionBoxAt(ScreenshotPixel("end.png", 400, 250));
  } else if (!c.quits) {
    EXPECT_EQ(ScreenshotPixel("end.png", 400, 250), kTitleColour);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitQuestion,
    ::testing::Values(
        QuitCase{"ClickOnYes", "5 click 100 450\n10 click 300 348\n", true},
        QuitCase{"LeftThenEnter", "5 click 100 450\n10 key left\n12 key enter\n", true},
        QuitCase{"KeyboardOnly",
                 "2 key down\n4 key down\n6 key down\n8 key down\n10 key down\n12 key down\n"
                 "14 key enter\n16 key left\n18 key kpenter\n",
                 true},
        QuitCase{"ClickOnNo", "5 click 100 450\n10 click 480 348\n", false},
        QuitCase{"EnterKeepsTheDefaultNo", "5 click 100 450\n10 key enter\n", false},
        QuitCase{"EscapeAfterChoosingYes", "5 click 100 450\n10 key left\n12 key esc\n", false},
        QuitCase{"RightClickOverYes", "5 click 100 450\n10 rclick 300 348\n", false},
        // A click beside the buttons answers nothing; the question stays open.
        QuitCase{"ClickBesideTheButtons", "5 click 100 450\n10 key left\n12 click 400 250\n", false,
                 true}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

TEST_F(TitleRun, TheStorysEndAndTheMenuQuestionLeadBackToTheTitle) {
  // @QUIT_TO_OP returns to the title, where a second game starts the script again.
  const RunOutcome ended =
      Play("$[1] = 1\n@QUIT_TO_OP\n", "5 click 100 240\n60 click 100 240\n", 120);
  EXPECT_EQ(Count(ended.log, kStarted), 2);
  EXPECT_TRUE(ended.readRecordWritten);

  // Backspace slides the system menu in (under 0.4 s); its title item asks, and yes leaves.
  const std::string viaMenu = "5 click 100 240\n50 key backspace\n90 click 690 428\n";
  Play(kTwoPages, viaMenu, 95, "asked.png");
  EXPECT_EQ(ScreenshotPixel("asked.png", 320, 348), 0xFF400000u);  // the question is up
  const RunOutcome left = Play(kTwoPages, viaMenu + "100 click 300 348\n", 110, "title.png");
  EXPECT_EQ(ScreenshotPixel("title.png", 500, 100), kTitleColour);
  EXPECT_EQ(ScreenshotPixel("title.png", 100, ItemPixelY(0)), 0xFFFFFFFFu);
  EXPECT_TRUE(left.readRecordWritten);
  // "No" keeps the story: the next click passes its page.
  const RunOutcome stayed =
      Play(kTwoPages, viaMenu + "100 click 480 348\n110 key esc\n150 click 400 300\n", 160);
  EXPECT_EQ(Count(stayed.log, Passed(1)), 1);
}

TEST_F(TitleRun, ScriptOptionSkipsTheTitleAndStartsOnAnEmptyStage) {
  extraArgs = {"--script", "startup"};
  const RunOutcome run = Play(kTwoPages, "", 5, "script.png");
  EXPECT_EQ(Count(run.log, kStarted), 1);
  // The title picture is loaded at start-up, but the story does not show it.
  EXPECT_EQ(ScreenshotPixel("script.png", 400, 100), 0xFF000000u);
}

struct OverlayCase {
  const char* name;
  const char* input;
  int frames;
  bool secondPagePassed;
};

class StoryOverlayModes : public TitleRun, public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(StoryOverlayModes, AutoAndSkipAreSwitchedByButtonsAndKeys) {
  const OverlayCase& c = GetParam();
  const RunOutcome run = Play(kTwoPages, std::string("5 click 100 240\n") + c.input, c.frames);
  EXPECT_EQ(Count(run.log, Passed(2)), c.secondPagePassed ? 1 : 0);
}

// Auto waits a second (63 frames) per page; skip passes every page at once (unread text too,
// with the setting used here). A click on a button also counts for the page under it.
INSTANTIATE_TEST_SUITE_P(
    Modes, StoryOverlayModes,
    ::testing::Values(OverlayCase{"AutoByKey", "50 key 4\n", 200, true},
                      OverlayCase{"AutoByKeyTwiceIsOff", "50 key 4\n52 key 4\n", 200, false},
                      OverlayCase{"AutoByButton", "50 click 720 436\n60 move 400 300\n", 150, true},
                      OverlayCase{"NoAutoWithoutThePlayer", "", 200, false},
                      OverlayCase{"SkipByKey", "50 key 3\n", 56, true},
                      OverlayCase{"SkipByButton", "50 click 656 436\n", 56, true},
                      OverlayCase{"SkipThenAutoKeyLeavesOnlyAuto", "50 key 3\n50 key 4\n", 56,
                                  true}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return info.param.name; });

TEST_F(TitleRun, TheAutoButtonShowsItsState) {
  Play(kTwoPages, "5 click 100 240\n50 move 400 300\n", 55, "off.png");
  Play(kTwoPages, "5 click 100 240\n50 key 4\n50 move 400 300\n", 55, "on.png");
  // Not under the pointer, the button is drawn at alpha 170 over the black stage.
  EXPECT_EQ(ScreenshotPixel("off.png", 720, 436), 0xFFAA0000u);
  EXPECT_EQ(ScreenshotPixel("on.png", 720, 436), 0xFF00AA00u);
}

}  // namespace
}  // namespace advrun::testing
