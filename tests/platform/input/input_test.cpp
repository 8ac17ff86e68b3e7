/*
 * Tests CInput's edge-and-level model over a FakeInputSource. KeyDown and MouseDown report the
 * level from the last update, while KeyPressed, MouseClicked and the Released queries hand out a
 * pending edge once and then clear it. A press stays pending across frames until someone asks for
 * it or a release withdraws it, and several presses between two questions count once. A failed
 * device read keeps the previous state and calls Acquire. Wheel motion becomes a step of 1 or -1
 * only past 15 units, and a taken step locks out motion for the next four frames.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "platform/input/fake_source.h"

namespace advrun {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(input.Init(&source)); }
  // Each test frame updates all three devices once.
  void Frame() {
    input.UpdateKeyboard();
    input.UpdateMouse();
    input.UpdateControllers();
  }
  testing::FakeInputSource source;
  CInput input;
};

TEST_F(InputTest, HeldKeyGivesOnePressEdgeAndALevel) {
  source.Key(DIK_SPACE, true);
  // Four updates with the key held still leave only one press edge.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(input.KeyDown(DIK_SPACE));
  EXPECT_TRUE(input.KeyPressed(DIK_SPACE));
  EXPECT_FALSE(input.KeyPressed(DIK_SPACE));  // no repeat while held
  Frame();
  EXPECT_FALSE(input.KeyPressed(DIK_SPACE));
  source.Key(DIK_SPACE, false);
  Frame();
  EXPECT_FALSE(input.KeyDown(DIK_SPACE));
  EXPECT_TRUE(input.KeyReleased(DIK_SPACE));
  EXPECT_FALSE(input.KeyReleased(DIK_SPACE));
}

TEST_F(InputTest, PressStaysPendingWhileHeldAndIsWithdrawnByTheRelease) {
  source.Button(0, true);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(input.MouseClicked(0));  // asked many frames later
  EXPECT_FALSE(input.MouseClicked(0));
  source.Button(0, false);
  // This quick down-and-up comes after the earlier press was taken. The release withdraws the new
  // press nobody asked for, while its release edge is still reported.
  Frame();
  source.Button(0, true);
  Frame();
  source.Button(0, false);
  Frame();
  EXPECT_FALSE(input.MouseClicked(0));  // let go before anyone asked
  EXPECT_TRUE(input.MouseReleased(0));
}

TEST_F(InputTest, TwoPressesBetweenTwoQuestionsCountOnce) {
  for (int press = 0; press < 2; ++press) {
    source.Key(DIK_RETURN, true);
    Frame();
    source.Key(DIK_RETURN, false);
    Frame();
  }
  // After two full presses, a third press held over two frames still answers true exactly once.
  source.Key(DIK_RETURN, true);
  Frame();
  Frame();
  EXPECT_TRUE(input.KeyPressed(DIK_RETURN));
  EXPECT_FALSE(input.KeyPressed(DIK_RETURN));
}

TEST_F(InputTest, MouseButtonsHaveEdgesLikeKeys) {
  source.Button(1, true);
  Frame();
  Frame();
  EXPECT_TRUE(input.MouseDown(1));
  EXPECT_FALSE(input.MouseClicked(0));
  EXPECT_TRUE(input.MouseClicked(1));
  EXPECT_FALSE(input.MouseClicked(1));
  source.Button(1, false);
  Frame();
  EXPECT_TRUE(input.MouseReleased(1));
  EXPECT_FALSE(input.MouseDown(1));
}

TEST_F(InputTest, LostDeviceKeepsThePreviousStateAndIsReacquired) {
  source.Key(DIK_ESCAPE, true);
  Frame();
  source.Key(DIK_ESCAPE, false);
  source.available = false;
  Frame();
  // The failed read kept the last known level, so Escape still reads down although the source
  // released it.
  EXPECT_TRUE(input.KeyDown(DIK_ESCAPE));
  EXPECT_EQ(source.acquireCount, 2);  // keyboard and mouse
  source.available = true;
  Frame();
  EXPECT_FALSE(input.KeyDown(DIK_ESCAPE));
}

TEST_F(InputTest, OutOfRangeCodesAreNeverDown) {
  // -1 is below the range and 256 and 3 are past the ends; out-of-range codes answer false.
  EXPECT_FALSE(input.KeyDown(-1));
  EXPECT_FALSE(input.KeyPressed(256));
  EXPECT_FALSE(input.MouseClicked(3));
  EXPECT_FALSE(input.MouseDown(-1));
}

TEST_F(InputTest, WheelNeedsMoreThanFifteenUnits) {
  struct Case {
    int lZ;
    int step;
  };
  // 15 units in either direction gives no step and 16 gives one. 120 still gives 1, so the step
  // carries only the sign, not the size.
  for (const Case& c : {Case{15, 0}, Case{16, 1}, Case{-15, 0}, Case{-16, -1}, Case{120, 1}}) {
    // ClearWheel drops any pending step, and six idle frames outlast the four-frame lock left by
    // the previous case.
    input.ClearWheel();
    for (int i = 0; i < 6; ++i) Frame();  // let any lock run out
    source.mouse.lZ = c.lZ;
    Frame();
    EXPECT_EQ(input.GetWheel(), c.step) << "lZ " << c.lZ;
  }
}

TEST_F(InputTest, TakenWheelStepLocksOutMotionAndUntakenStepStaysPending) {
  source.mouse.lZ = 120;
  Frame();
  Frame();  // nobody asked yet: the step is still there
  EXPECT_EQ(input.GetWheel(), 1);
  EXPECT_EQ(input.GetWheel(), 0);
  // The lock counts down once per frame before the wheel is read: the next four frames ignore
  // motion, the fifth takes it.
  for (int frame = 1; frame <= 4; ++frame) {
    source.mouse.lZ = -120;
    Frame();
    EXPECT_EQ(input.GetWheel(), 0) << "frame " << frame;
  }
  source.mouse.lZ = -120;
  Frame();
  EXPECT_EQ(input.GetWheel(), -1);
}

TEST_F(InputTest, ClearWheelDropsAPendingStep) {
  // -30 would be a -1 step, but ClearWheel discards it before anyone asks.
  source.mouse.lZ = -30;
  Frame();
  input.ClearWheel();
  EXPECT_EQ(input.GetWheel(), 0);
}

// Without a source Init reports false, yet updates and queries still run and read as nothing held.
TEST(InputWithoutSource, InitFailsAndReadsAreHarmless) {
  CInput input;
  EXPECT_FALSE(input.Init(nullptr));
  input.UpdateKeyboard();
  input.UpdateMouse();
  EXPECT_FALSE(input.KeyDown(DIK_SPACE));
  EXPECT_EQ(input.GetWheel(), 0);
}

}  // namespace
}  // namespace advrun
