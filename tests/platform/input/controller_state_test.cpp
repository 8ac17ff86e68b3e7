/*
 * Checks how ControllerState turns controller buttons and triggers into keyboard and mouse levels.
 * Each test drives SetButton, SetTrigger or ReleaseAll, then reads the result through AddTo into
 * zeroed keyboard and mouse states, so anything nonzero afterwards came from the controller. The
 * tests show that a press set and cleared before a read still appears once. They also show that
 * either trigger alone keeps the same key held.
 */
#include "platform/input/controller_state.h"

#include <gtest/gtest.h>

#include "platform/input/key_codes.h"

namespace advrun {
namespace {

// Value-initialised so every entry starts at zero; the tests count nonzero keys, so leftover data
// would break them.
struct Read {
  KeyboardDeviceState keys{};
  MouseDeviceState mouse{};
};

// AddTo writes into the states it is given rather than returning new ones. Starting from zero
// isolates what the controller adds.
Read ReadOnce(ControllerState& state) {
  Read read;
  state.AddTo(read.keys, read.mouse);
  return read;
}

TEST(ControllerState, EachButtonActsAsItsKeyOrMouseButton) {
  struct Case {
    ControllerButton button;
    int key;  // -1: the right mouse button
  };
  const Case cases[] = {
      {ControllerButton::kA, DIK_RETURN},           {ControllerButton::kB, -1},
      {ControllerButton::kDpadUp, DIK_UP},          {ControllerButton::kDpadDown, DIK_DOWN},
      {ControllerButton::kDpadLeft, DIK_LEFT},      {ControllerButton::kDpadRight, DIK_RIGHT},
      {ControllerButton::kLeftShoulder, DIK_PRIOR}, {ControllerButton::kRightShoulder, DIK_NEXT},
      {ControllerButton::kStart, DIK_BACK},         {ControllerButton::kBack, DIK_ESCAPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.button));
    ControllerState state;
    state.SetButton(c.button, true);
    Read read = ReadOnce(state);
    int keysDown = 0;
    // Counting every nonzero entry means a button that also set some other key fails the keysDown
    // == 1 check.
    for (auto key : read.keys) keysDown += key != 0;
    if (c.key < 0) {
      EXPECT_EQ(read.mouse.buttons[1], 0x80);
      EXPECT_EQ(keysDown, 0);
    } else {
      EXPECT_EQ(read.keys[c.key], 0x80);
      EXPECT_EQ(keysDown, 1);
      EXPECT_EQ(read.mouse.buttons[1], 0);
    }
    // The pointer never moves for a controller.
    EXPECT_EQ(read.mouse.lX, 0);
    EXPECT_EQ(read.mouse.lY, 0);
    // Releasing and reading again checks that the level drops back to zero instead of staying
    // latched.
    state.SetButton(c.button, false);
    read = ReadOnce(state);
    EXPECT_EQ(c.key < 0 ? read.mouse.buttons[1] : read.keys[c.key], 0);
  }
}

TEST(ControllerState, ATapWithinOneFrameIsSeenOnceAndUnusedButtonsDoNothing) {
  ControllerState state;
  // A press and release before any read: the first read still shows Enter down, and the second
  // shows it gone.
  state.SetButton(ControllerButton::kA, true);
  state.SetButton(ControllerButton::kA, false);
  // kX and kGuide stay held through both reads, yet the all-zero check on the second read shows
  // they set no key.
  state.SetButton(ControllerButton::kX, true);
  state.SetButton(ControllerButton::kGuide, true);
  Read read = ReadOnce(state);
  EXPECT_EQ(read.keys[DIK_RETURN], 0x80);
  read = ReadOnce(state);
  for (auto key : read.keys) EXPECT_EQ(key, 0);
}

TEST(ControllerState, EitherTriggerHeldPastAQuarterHoldsCtrl) {
  ControllerState state;
  // One below kTriggerHeldFrom leaves Ctrl up.
  state.SetTrigger(ControllerTrigger::kLeft, ControllerState::kTriggerHeldFrom - 1);
  EXPECT_EQ(ReadOnce(state).keys[DIK_LCONTROL], 0);
  state.SetTrigger(ControllerTrigger::kLeft, 32767);
  state.SetTrigger(ControllerTrigger::kRight, 20000);
  EXPECT_EQ(ReadOnce(state).keys[DIK_LCONTROL], 0x80);
  state.SetTrigger(ControllerTrigger::kLeft, 0);
  EXPECT_EQ(ReadOnce(state).keys[DIK_LCONTROL], 0x80);  // the right one still holds it
  // Ctrl goes up only once both triggers are back at zero.
  state.SetTrigger(ControllerTrigger::kRight, 0);
  EXPECT_EQ(ReadOnce(state).keys[DIK_LCONTROL], 0);
}

TEST(ControllerState, ReleaseAllLetsGoOfHeldButtonsAndTriggers) {
  ControllerState state;
  state.SetButton(ControllerButton::kDpadUp, true);
  state.SetButton(ControllerButton::kB, true);
  state.SetTrigger(ControllerTrigger::kRight, 32767);
  // A read before ReleaseAll makes the held levels visible once. The next read then checks that
  // ReleaseAll cleared the held levels, not just a pending press.
  ReadOnce(state);
  state.ReleaseAll();
  const Read read = ReadOnce(state);
  EXPECT_EQ(read.keys[DIK_UP], 0);
  EXPECT_EQ(read.keys[DIK_LCONTROL], 0);
  EXPECT_EQ(read.mouse.buttons[1], 0);
}

}  // namespace
}  // namespace advrun
