// A player's whole round: a new game from the title, a save by key 1, back to the title through
// the system menu's question, and the save loaded from the title's load item. The loaded story
// shows the saved scene and page and goes on with the saved variables.
#include <cstring>

#include "integration/title_run.h"
#include "script/save_data.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kRed = 0xFFC02020;
constexpr std::uint32_t kGreen = 0xFF20C040;

const std::string kStory =
    "@bg_load red.png\n@bg_change 1\n$[5] = 7\n"
    "@text,0 {\n一ページ目\n}\n"
    "@bg_load green.png\n@bg_change 1\n$[5] = 9\n"
    "@text,0 {\n二ページ目\n}\n"
    "@wait 100000\n";

// Frame 5 starts a new game (its script runs from about frame 38). 60: key 1 opens the save face;
// 70: the first cell saves slot 0; 80: Escape returns to the story; 90: a click turns to page 2.
const std::string kPlayAndSave =
    "5 click 100 240\n60 key 1\n70 click 100 200\n80 key esc\n90 click 400 300\n";
// 100: Backspace slides the menu in; 140: its title item asks; 150: yes goes to the title.
// 170: the title's load item; 185: the first cell loads slot 0.
const std::string kBackToTitleAndLoad =
    "100 key backspace\n140 click 690 428\n150 click 300 348\n170 click 100 270\n"
    "185 click 100 200\n";

class TitleSaveLoadRun : public TitleRun {
 protected:
  void SetUp() override {
    TitleRun::SetUp();
    backgrounds = {{"BG\\red.png", FilledPng(800, 600, kRed)},
                   {"BG\\green.png", FilledPng(800, 600, kGreen)}};
  }
};

TEST_F(TitleSaveLoadRun, ASaveMadeInTheStoryLoadsFromTheTitle) {
  const RunOutcome played = Play(kStory, kPlayAndSave + kBackToTitleAndLoad, 200, "loaded.png");
  EXPECT_EQ(played.exitCode, 0);
  EXPECT_EQ(Count(played.log, "Saved SAVE\\0.dat"), 1);
  EXPECT_EQ(Count(played.log, "$[5] (7) -> (9)"), 1);  // page 2 was reached before leaving
  EXPECT_EQ(Count(played.log, "Loaded SAVE\\0.dat"), 1);

  // The record holds the first page's story.
  const auto bytes = game_.ReadBytes("SAVE/0.dat");
  ASSERT_EQ(bytes.size(), sizeof(SAVEDATA));
  SAVEDATA record{};
  std::memcpy(&record, bytes.data(), sizeof(record));
  EXPECT_EQ(record.localVar[5], 7);
  EXPECT_EQ(FixedText(record.scriptName), "SCP\\startup.scp");
  EXPECT_EQ(FixedText(record.bgNames[1]), "red.png");

  // The loaded story shows the saved scene, not the title or page 2's green.
  EXPECT_EQ(ScreenshotPixel("loaded.png", 10, 10), kRed);
  EXPECT_EQ(ScreenshotPixel("loaded.png", 500, 100), kRed);

  // And goes on from there: the next click leaves page 1 again, so $[5] goes from 7 to 9 again.
  // (The same round again, on an empty slot 0 so that the save asks nothing.)
  game_.Remove("SAVE/0.dat");
  const RunOutcome resumed =
      Play(kStory, kPlayAndSave + kBackToTitleAndLoad + "210 click 400 300\n", 230, "on.png");
  EXPECT_EQ(Count(resumed.log, "$[5] (7) -> (9)"), 2);
  EXPECT_EQ(ScreenshotPixel("on.png", 10, 10), kGreen);
}

}  // namespace
}  // namespace advrun::testing

namespace advrun::testing {
namespace {

// The same round without a mouse: Enter starts the game; in the save face the arrows walk the
// cells and Page Down turns the page; the system menu, the question and the title answer arrows
// and Enter; the load face opens on the page and cell last used.
const std::string kKeyboardRound =
    "5 key enter\n"
    "60 key 1\n65 key right\n68 key down\n71 key enter\n"     // cell 3 of page 0: slot 3
    "80 key pgdn\n83 key left\n86 key enter\n90 key esc\n"    // cell 2 of page 1: slot 7
    "100 key backspace\n140 key left\n143 key enter\n"        // the menu's title item asks
    "150 key left\n153 key enter\n"                           // yes
    "170 key down\n173 key enter\n180 key enter\n";           // load, then slot 7

TEST_F(TitleSaveLoadRun, TheWholeRoundWorksFromTheKeyboard) {
  const RunOutcome run = Play(kStory, kKeyboardRound, 200, "keys.png");
  EXPECT_EQ(Count(run.log, "Saved SAVE\\3.dat"), 1);
  EXPECT_EQ(Count(run.log, "Saved SAVE\\7.dat"), 1);
  EXPECT_EQ(Count(run.log, "Loaded SAVE\\7.dat"), 1);
  EXPECT_EQ(ScreenshotPixel("keys.png", 10, 10), kRed);
}

}  // namespace
}  // namespace advrun::testing
