#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/text/encoding.h"
#include "platform/input/key_codes.h"
#include "story_harness.h"

namespace advrun::testing {
namespace {

using ::testing::ElementsAre;

// Two pages by one speaker; the second has a pause mark. The @select at the end is a place the
// story must stop at.
const char kTwoPages[] =
    "@def_text\n{\n1 ユキ FFF on\n}\n"
    "@text,1\n{\nあいうえお\n}\n"
    "@text,1\n{\nかき▽くけ\nこさ\n}\n"
    "@select\n{\n終わる,*end\n}\n"
    "end:\n";

class StoryModeTest : public ::testing::Test {
 protected:
  StoryHarness h;
};

TEST_F(StoryModeTest, FastestSpeedCompletesThePageOnTheFirstTypingFrameAndOneClickContinues) {
  h.settings.textSpeed = 7;
  h.Load(kTwoPages);
  h.Frame();  // the interpreter sets up the first page
  ASSERT_EQ(h.Wait(), kWaitTyping);
  EXPECT_TRUE(h.textBox.IsNameWindowShown());
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  EXPECT_EQ(h.Page().SlotCount(), 5);
  EXPECT_TRUE(h.textBox.IsWaitMarkerShown());

  h.Frame();  // waiting does nothing
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  h.Click();
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_FALSE(h.textBox.IsWaitMarkerShown());
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitTyping);
  EXPECT_EQ(h.Page().Line(1), Sjis("こさ"));
}

TEST_F(StoryModeTest, TypesOneGlyphEveryOtherFrameAtAFifteenMillisecondDelay) {
  h.settings.textSpeed = 5;
  h.Load(kTwoPages);
  h.Frame();
  std::vector<int> slots;
  for (int i = 0; i < 12; ++i) {
    h.Frame();
    slots.push_back(h.Page().SlotCount());
  }
  EXPECT_THAT(slots, ElementsAre(0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5));
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
}

TEST_F(StoryModeTest, ClickWhileTypingCompletesThePageAndASecondClickContinues) {
  h.settings.textSpeed = 0;
  h.Load(kTwoPages);
  h.Frames(3);
  ASSERT_EQ(h.Wait(), kWaitTyping);
  ASSERT_LT(h.Page().SlotCount(), 5);
  h.Click();
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  EXPECT_EQ(h.Page().SlotCount(), 5);
  h.Frames(5);
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  h.Click();
  EXPECT_EQ(h.Wait(), kWaitNone);
  h.Frame();
  EXPECT_EQ(h.State().textCount, 2);
}

TEST_F(StoryModeTest, PauseMarkWaitsForAClickThenTypingGoesOnOnTheSameLine) {
  h.settings.textSpeed = 7;
  h.Load(kTwoPages);
  h.Frames(2);
  h.Click();
  h.Frames(2);  // the second page types up to its pause mark
  EXPECT_EQ(h.Wait(), kWaitPause);
  EXPECT_EQ(h.Page().SlotCount(), 3);
  EXPECT_TRUE(h.textBox.IsWaitMarkerShown());
  EXPECT_EQ(h.Page().MarkerX(), 40 + 2 * 24);

  h.Click();
  EXPECT_EQ(h.Wait(), kWaitTyping);
  EXPECT_FALSE(h.textBox.IsWaitMarkerShown());
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  EXPECT_EQ(h.Page().SlotCount(), 7);
}

TEST_F(StoryModeTest, HideInputsFadeTheWindowOutAndAClickBringsItBack) {
  struct Case {
    const char* what;
    int key;  // 0: right click
  };
  const Case cases[] = {{"right click", 0},
                        {"escape", DIK_ESCAPE},
                        {"tab", DIK_TAB},
                        {"left shift", DIK_LSHIFT},
                        {"right shift", DIK_RSHIFT}};
  for (const Case& c : cases) {
    StoryHarness h;
    h.settings.textSpeed = 7;
    h.Load(kTwoPages);
    h.Frames(2);
    ASSERT_EQ(h.Wait(), kWaitPageEnd) << c.what;
    if (c.key == 0) {
      h.RightClick();
    } else {
      h.controls.pressed.insert(c.key);
      h.Frame();
    }
    EXPECT_EQ(h.Wait(), kWaitHideFade) << c.what;
    // 2 alpha per millisecond: 255 is gone after 8 frames of 16 ms.
    h.Frames(6);
    EXPECT_EQ(h.Wait(), kWaitHideFade) << c.what;
    EXPECT_EQ(h.textBox.Alpha(), 255 - 2 * 16 * 7) << c.what;
    h.Frame();
    EXPECT_EQ(h.Wait(), kWaitPageEnd) << c.what;
    EXPECT_TRUE(h.State().windowHiddenByUser) << c.what;
    EXPECT_EQ(h.textBox.Alpha(), 0) << c.what;
    EXPECT_FALSE(h.textBox.IsNameWindowShown()) << c.what;

    // While hidden, a click only brings the window back; the page does not go on.
    h.Click();
    EXPECT_EQ(h.Wait(), kWaitShowFade) << c.what;
    h.Frames(9);
    EXPECT_EQ(h.Wait(), kWaitPageEnd) << c.what;
    EXPECT_FALSE(h.State().windowHiddenByUser) << c.what;
    EXPECT_EQ(h.textBox.Alpha(), 255) << c.what;
    EXPECT_TRUE(h.textBox.IsNameWindowShown()) << c.what;
    EXPECT_EQ(h.State().textCount, 1) << c.what;
    h.Click();
    EXPECT_EQ(h.Wait(), kWaitNone) << c.what;
  }
}

TEST_F(StoryModeTest, RightClickOutsideTheGameAreaDoesNotHide) {
  h.settings.textSpeed = 7;
  h.Load(kTwoPages);
  h.Frames(2);
  h.Frame([](StoryFrameInput& in) {
    in.rightClick = true;
    in.cursorInside = false;
  });
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
}

TEST_F(StoryModeTest, HoldingCtrlPassesEveryPageAndPauseWithoutClicks) {
  h.settings.textSpeed = 0;  // even at the slowest speed no page waits for the glyph timer
  h.Load(kTwoPages);
  h.controls.held.insert(DIK_LCONTROL);
  EXPECT_TRUE(h.RunUntilWait(kWaitSelect, 8));
  EXPECT_EQ(h.State().textCount, 2);
  EXPECT_TRUE(h.State().ctrlSkip);
  h.controls.held.clear();
  h.Frame();
  EXPECT_FALSE(h.State().ctrlSkip);
}

TEST_F(StoryModeTest, SkipModePassesOnlyReadPagesUnlessUnreadSkipIsOn) {
  struct Case {
    int recordedLine;
    bool skipUnread;
    bool passes;
  };
  // The first page closes on line 8 of the script, the second on line 13.
  // Recorded lines beyond both pages (16) let both pass.
  const Case cases[] = {{16, false, true}, {8, false, false}, {0, false, false}, {0, true, true}};
  for (const Case& c : cases) {
    StoryHarness h;
    h.settings.textSpeed = 0;
    h.settings.skipUnread = c.skipUnread;
    h.engine.Reads().RecordReadLine("SCP\\test.scp", c.recordedLine);
    h.Load(kTwoPages);
    h.Frame();
    h.State().skipMode = true;
    h.Frames(3);
    EXPECT_EQ(h.State().textCount >= 2, c.passes) << c.recordedLine << " " << c.skipUnread;
    if (c.passes) {
      // Skipped pages do not wait for the glyph timer, even at the slowest speed.
      EXPECT_TRUE(h.RunUntilWait(kWaitSelect, 4));
    } else {
      EXPECT_EQ(h.Wait(), kWaitPageEnd);
    }
  }
}

TEST_F(StoryModeTest, ClickOrEscapeEndsSkipMode) {
  h.settings.textSpeed = 0;
  h.Load(kTwoPages);
  h.Frame();
  h.State().skipMode = true;
  h.controls.pressed.insert(DIK_ESCAPE);
  h.Frame();
  EXPECT_FALSE(h.State().skipMode);
  // The escape was used up by ending skip mode; it does not hide the window too.
  EXPECT_NE(h.Wait(), kWaitHideFade);
  EXPECT_TRUE(h.controls.pressed.empty());
}

TEST_F(StoryModeTest, AutoModeContinuesAfterTheAutoDelay) {
  h.settings.textSpeed = 7;
  h.settings.autoSpeed = 0;  // 1000 ms
  h.Load(kTwoPages);
  h.Frames(2);
  h.State().autoMode = true;
  h.Frames(62);  // 992 ms
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  h.Frame();  // 1008 ms
  EXPECT_EQ(h.Wait(), kWaitNone);
  h.Frames(2);
  ASSERT_EQ(h.Wait(), kWaitPause);  // the pause of the second page waits the same delay
  h.Frames(62);
  EXPECT_EQ(h.Wait(), kWaitPause);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitTyping);
}

TEST_F(StoryModeTest, WaitCountsFrameTimeAndCtrlCutsItShort) {
  const char script[] = "@wait 1000\n@text,0\n{\nあ\n}\n";
  h.settings.textSpeed = 7;
  h.Load(script);
  h.Frames(62);  // 992 ms
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_TRUE(h.State().waitActive);
  h.Frame();
  EXPECT_FALSE(h.State().waitActive);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitTyping);

  StoryHarness fast;
  fast.Load(script);
  fast.Frame();
  fast.controls.held.insert(DIK_RCONTROL);
  fast.Frame();
  EXPECT_FALSE(fast.State().waitActive);
}

TEST_F(StoryModeTest, EndingFadesToTheEndAfterSeventyFiveMilliseconds) {
  h.Load("@ending_start\n");
  h.Frame();
  ASSERT_TRUE(h.State().endingMode);
  h.Frame();
  EXPECT_EQ(h.storyEnds, 0);
  h.RightClick();
  EXPECT_EQ(h.Wait(), kWaitEnding);
  EXPECT_EQ(h.story.EndingTimer(), 64);
  h.Frames(3);
  EXPECT_EQ(h.storyEnds, 0);
  h.Frame();  // 80 ms of frame time: the counter passes 300
  EXPECT_EQ(h.storyEnds, 1);
  EXPECT_FALSE(h.State().endingMode);
  h.Frames(3);
  EXPECT_EQ(h.storyEnds, 1);
}

// The voices go through the game's voice queue; the demo folder has no such files, so each one
// the queue speaks shows as a failed play in the log, in order.
std::vector<std::string> VoiceLines(const StoryHarness& h) {
  std::vector<std::string> lines;
  for (const std::string& line : h.LogSinceLoad()) {
    if (line.find("voice play") == std::string::npos) continue;
    std::string file = line.substr(line.rfind('\\'));
    while (!file.empty() && (file.back() == '\n' || file.back() == '\r')) file.pop_back();
    lines.push_back(file);
  }
  return lines;
}

TEST_F(StoryModeTest, VoicesOfAPagePlayAtItsStartAndAtEachContinuation) {
  h.settings.textSpeed = 7;
  h.Load("@text,0,v1,v2,v3\n{\nあ▽い▽う\n}\n@text,0\n{\nえ\n}\n@wait 10000\n");
  h.Frames(2);
  ASSERT_EQ(h.Wait(), kWaitPause);
  EXPECT_THAT(VoiceLines(h), ElementsAre("\\v1.ogg"));
  h.Click();
  h.Frame();
  h.Click();
  h.Frame();
  ASSERT_EQ(h.Wait(), kWaitPageEnd);
  h.Click();
  h.Frames(3);  // the next page has no voice: nothing is played again
  EXPECT_THAT(VoiceLines(h), ElementsAre("\\v1.ogg", "\\v2.ogg", "\\v3.ogg"));
  EXPECT_FALSE(h.sound.VoicePending());
}

TEST_F(StoryModeTest, VoicesOffPlayNothingButKeepInStep) {
  h.settings.textSpeed = 7;
  h.settings.voiceEnabled = 0;
  h.Load("@text,0,v1\n{\nあ\n}\n");
  h.Frames(3);
  EXPECT_TRUE(VoiceLines(h).empty());
  EXPECT_FALSE(h.sound.VoicePending());
}

TEST_F(StoryModeTest, ScriptWindowCommandsWaitForTheirFadesAndEffects) {
  h.settings.textSpeed = 7;
  h.Load(
      "@textwindow hide\n@textwindow show\n@textwindow_fx1 hide\n@textwindow_fx2 show\n"
      "@wait 10000\n");
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitWindowHide);
  // 1 alpha per millisecond: 255 is gone after 16 frames, the first of them the command's own.
  h.Frames(14);
  EXPECT_EQ(h.Wait(), kWaitWindowHide);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_TRUE(h.State().windowHiddenByScript);
  EXPECT_EQ(h.textBox.Alpha(), 0);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitWindowShow);
  EXPECT_TRUE(h.RunUntilWait(kWaitNone, 20));
  EXPECT_EQ(h.textBox.Alpha(), 255);

  // The tile effects run on the drawn window: rows fall away with random delays of up to
  // 64 ms each, so hiding takes several hundred milliseconds.
  h.Frame();
  ASSERT_EQ(h.Wait(), kWaitWindowFxHide);
  EXPECT_TRUE(h.textBox.IsWindowEffectActive());
  h.Frames(20);
  EXPECT_EQ(h.Wait(), kWaitWindowFxHide);
  ASSERT_TRUE(h.RunUntilWait(kWaitNone, 100));
  EXPECT_TRUE(h.State().windowHiddenByScript);
  h.Frame();
  ASSERT_EQ(h.Wait(), kWaitWindowFxShow);
  EXPECT_FALSE(h.State().windowHiddenByScript);
  ASSERT_TRUE(h.RunUntilWait(kWaitNone, 100));
  EXPECT_FALSE(h.textBox.IsWindowEffectActive());
}

// A window effect that hides a window the script has already hidden has nothing to show; the
// story must go on instead of waiting for an effect that is never drawn.
struct HiddenWindowCase {
  const char* hiddenBy;
  const char* effect;
};

void PrintTo(const HiddenWindowCase& c, std::ostream* os) {
  *os << c.hiddenBy << ", then " << c.effect;
}

class HiddenWindowEffectTest : public ::testing::TestWithParam<HiddenWindowCase> {
 protected:
  StoryHarness h;
};

TEST_P(HiddenWindowEffectTest, HideEffectOnAHiddenWindowEnds) {
  h.settings.textSpeed = 7;
  h.Load(std::string(GetParam().hiddenBy) + "\n" + GetParam().effect +
         "\n$[1] = 1\n@textwindow_fast show\n@wait 100000\n");
  for (int frame = 0; frame < 200 && h.engine.SaveData().localVar[1] != 1; ++frame) h.Frame();
  ASSERT_EQ(h.engine.SaveData().localVar[1], 1) << "the story froze in state " << h.Wait();
  h.Frames(2);
  // The window comes back plainly, not as a stale effect.
  EXPECT_FALSE(h.State().windowHiddenByScript);
  EXPECT_FALSE(h.textBox.IsWindowEffectActive());
  EXPECT_EQ(h.textBox.Alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(
    EveryHiddenState, HiddenWindowEffectTest,
    ::testing::Values(HiddenWindowCase{"@textwindow_fast hide", "@textwindow_fx1 hide"},
                      HiddenWindowCase{"@textwindow_fast hide", "@textwindow_fx2 hide"},
                      HiddenWindowCase{"@textwindow hide", "@textwindow_fx1 hide"},
                      HiddenWindowCase{"@textwindow hide", "@textwindow_fx2 hide"},
                      HiddenWindowCase{"@textwindow_fx1 hide", "@textwindow_fx1 hide"},
                      HiddenWindowCase{"@textwindow_fx1 hide", "@textwindow_fx2 hide"},
                      HiddenWindowCase{"@textwindow_fx2 hide", "@textwindow_fx1 hide"},
                      HiddenWindowCase{"@textwindow_fx2 hide", "@textwindow_fx2 hide"}));

// While the player has hidden the window, Ctrl and auto mode still pass the page end; only the
// click that brings the window back is used up by it.
class HiddenPageEndTest : public ::testing::TestWithParam<bool> {
 protected:
  StoryHarness h;
};

TEST_P(HiddenPageEndTest, CtrlOrAutoPassesIt) {
  const bool viaCtrl = GetParam();
  h.settings.textSpeed = 7;
  h.Load("@text,0\n{\nいち\n}\n@text,0\n{\nに\n}\n@wait 100000\n");
  ASSERT_TRUE(h.RunUntilWait(kWaitPageEnd));
  h.RightClick();
  ASSERT_TRUE(h.RunUntilWait(kWaitPageEnd));
  ASSERT_TRUE(h.State().windowHiddenByUser);
  if (viaCtrl) {
    h.controls.held.insert(DIK_LCONTROL);
    h.Frames(3);
    h.controls.held.clear();
  } else {
    h.State().autoMode = true;
    h.Frames(600);  // more than the longest auto delay
  }
  EXPECT_EQ(h.Page().Line(0), Sjis("に"));
  EXPECT_TRUE(h.State().windowHiddenByUser);
  h.Click();  // brings the window back and does nothing else
  EXPECT_EQ(h.Wait(), kWaitShowFade);
}

INSTANTIATE_TEST_SUITE_P(CtrlAndAuto, HiddenPageEndTest, ::testing::Bool());

TEST_F(StoryModeTest, PageTypesAtTheSpeedItStartedWith) {
  h.settings.textSpeed = 5;  // 15 ms a glyph
  h.Load(kTwoPages);
  h.Frame();
  h.settings.textSpeed = 0;  // 250 ms a glyph from the next page on
  h.Frames(12);
  EXPECT_EQ(h.Page().SlotCount(), 5);
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
}

TEST_F(StoryModeTest, PointerOverTheMenuButtonHoldsThePage) {
  h.settings.textSpeed = 7;
  h.Load(kTwoPages);
  h.Frames(2);
  h.Click(760, 420);
  EXPECT_EQ(h.Wait(), kWaitPageEnd);
  EXPECT_TRUE(h.story.PointerOverMenu());
  h.Click(700, 420);
  EXPECT_EQ(h.Wait(), kWaitNone);
}

}  // namespace
}  // namespace advrun::testing
