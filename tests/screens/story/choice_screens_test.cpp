#include "screens/story/choice_screens.h"

#include <gtest/gtest.h>

#include "platform/core/text/encoding.h"
#include "platform/input/key_codes.h"
#include "story_harness.h"

namespace advrun::testing {
namespace {

const char kSelect[] =
    "@select\n{\n北へ,*north\n見出し\n南へ,*south\n西へ,*west\n}\n"
    "north:\n@text,0\n{\n北\n}\n@wait 100000\n"
    "south:\n@text,0\n{\n南\n}\n@wait 100000\n"
    "west:\n@text,0\n{\n西\n}\n@wait 100000\n";

TEST(SelectScreenTest, BoxesSitAtTheirOffsetsBelowTheOrigin) {
  const int expected[4][4] = {{262}, {232, 292}, {202, 262, 322}, {172, 232, 292, 352}};
  for (int count = 1; count <= 4; ++count) {
    for (int i = 0; i < count; ++i) {
      const Rect box = SelectScreen::Box(count, i);
      EXPECT_EQ(box.top, expected[count - 1][i]);
      EXPECT_EQ(box.left, 144);
      EXPECT_EQ(box.right - box.left, 512);
      EXPECT_EQ(box.bottom - box.top, 28);
    }
  }
}

class ChoiceTest : public ::testing::Test {
 protected:
  void StartSelect() {
    h.settings.textSpeed = 7;
    h.Load(kSelect);
    h.cursorX = 10;  // outside every box
    h.cursorY = 10;
    h.Frame();
    ASSERT_EQ(h.Wait(), kWaitSelect);
    ASSERT_EQ(h.State().choice.choiceCount, 3);  // the token without a comma does not count
  }
  // The text of the page shown after the choice.
  std::string ShownLine() {
    h.Frames(2);
    return Cp932ToUtf8(h.Page().Line(0));
  }

  StoryHarness h;
};

TEST_F(ChoiceTest, KeyboardMovesWithWrapAndDecidesAnywhere) {
  StartSelect();
  h.controls.pressed.insert(DIK_UP);  // from the first to the last
  h.Frame();
  EXPECT_EQ(h.State().choice.choiceSel, 2);
  h.controls.pressed.insert(DIK_DOWN);  // and back round to the first
  h.Frame();
  EXPECT_EQ(h.State().choice.choiceSel, 0);
  h.controls.pressed.insert(DIK_DOWN);
  h.Frame();
  h.controls.pressed.insert(DIK_RETURN);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_TRUE(h.Logged("JUMP : ラベル *south"));
  EXPECT_EQ(ShownLine(), "南");
}

TEST_F(ChoiceTest, MouseHoverSelectsAndAClickInsideTheBoxDecides) {
  StartSelect();
  // A click outside every box decides nothing.
  h.Click(10, 10);
  EXPECT_EQ(h.Wait(), kWaitSelect);
  // The third of three boxes: top 172 + 150.
  h.cursorX = 300;
  h.cursorY = 330;
  h.Frame();
  EXPECT_EQ(h.State().choice.choiceSel, 2);
  h.Click(300, 330);
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_EQ(ShownLine(), "西");
}

TEST_F(ChoiceTest, ClickOnABoxEdgeIsOutside) {
  StartSelect();
  h.Click(144, 210);  // the left edge of the first box
  EXPECT_EQ(h.Wait(), kWaitSelect);
}

TEST_F(ChoiceTest, ScriptTargetThatCannotBeOpenedIsLogged) {
  h.Load("@select\n{\n外へ,elsewhere\n}\n");
  h.Frame();
  h.controls.pressed.insert(DIK_SPACE);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_TRUE(h.Logged("ERROR: Load fail [elsewhere]"));
}

const char kBattle[] =
    "$[99] = 5\n"
    "@battle_select\n{\n戦う,*fight,9\n逃げる,*run,3\n話す,*talk,5\n},2,*late\n"
    "fight:\n@text,0\n{\n戦\n}\n@wait 100000\n"
    "run:\n@text,0\n{\n逃\n}\n@wait 100000\n"
    "talk:\n@text,0\n{\n話\n}\n@wait 100000\n"
    "late:\n@text,0\n{\n遅\n}\n@wait 100000\n";

class BattleTest : public ChoiceTest {
 protected:
  void StartBattle(const char* script = kBattle) {
    h.settings.textSpeed = 7;
    h.Load(script);
    h.cursorX = 10;
    h.cursorY = 10;
    ASSERT_TRUE(h.RunUntilWait(kWaitBattleSelect, 5));
  }
};

TEST_F(BattleTest, LinesBelowTheThresholdAreShownButNotOffered) {
  StartBattle();
  const BattleSelectScreen& screen = h.story.BattleScreen();
  EXPECT_TRUE(screen.Offered(0));
  EXPECT_FALSE(screen.Offered(1));  // 3 < $[99] = 5
  EXPECT_TRUE(screen.Offered(2));
  EXPECT_FALSE(screen.Offered(3));  // not given
  // Down skips the line that is not offered; hovering over it selects nothing.
  h.controls.pressed.insert(DIK_DOWN);
  h.Frame();
  EXPECT_EQ(h.State().choice.choiceSel, 2);
  h.Click(300, 220 + 32 + 10);
  EXPECT_EQ(h.Wait(), kWaitBattleSelect);
  EXPECT_EQ(h.State().choice.choiceSel, 2);
  h.Click(300, 220 + 10);
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_EQ(ShownLine(), "戦");
  EXPECT_EQ(h.sound.countdownStops, 1);
  EXPECT_EQ(h.sound.timeouts, 0);
}

TEST_F(BattleTest, TimeRunningOutTakesTheTimeoutTargetWithItsSounds) {
  StartBattle();
  EXPECT_EQ(h.sound.countdownStarts, 1);
  // The first frame already counted 16 ms. Segment 29 turns full once more than 1933 ms
  // (29 x 2000 / 30) have passed.
  h.Frames(119);  // 1920 ms
  EXPECT_EQ(h.story.BattleScreen().SegmentAlpha(0), 255);
  EXPECT_EQ(h.story.BattleScreen().SegmentAlpha(28), 255);
  EXPECT_EQ(h.story.BattleScreen().SegmentAlpha(29), 128);
  EXPECT_EQ(h.sound.ticks, 8);
  h.Frame();  // 1936 ms
  EXPECT_EQ(h.story.BattleScreen().SegmentAlpha(29), 255);
  EXPECT_EQ(h.sound.ticks, 9);  // segments 21-29, once each
  h.Frames(4);  // 2000 ms: the limit is reached, not exceeded
  EXPECT_EQ(h.Wait(), kWaitBattleSelect);
  h.Frame();
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_EQ(h.State().choice.choiceSel, 4);
  EXPECT_EQ(h.sound.countdownStops, 1);
  EXPECT_EQ(h.sound.timeouts, 1);
  EXPECT_EQ(ShownLine(), "遅");
}

TEST_F(BattleTest, ZeroSecondsTimesOutOnTheFirstFrame) {
  h.Load("@battle_select\n{\n戦う,*fight,9\n},0,*late\nlate:\n@wait 100000\n");
  h.controls.pressed.insert(DIK_RETURN);
  h.Frame();
  EXPECT_EQ(h.State().choice.choiceSel, 4);
  EXPECT_EQ(h.Wait(), kWaitNone);
  EXPECT_TRUE(h.Logged("JUMP : ラベル *late"));
}

}  // namespace
}  // namespace advrun::testing
