/*
 * Tests the text input script. ParseInputScript turns lines of frame, action and arguments into
 * ScriptedInputEvent records sorted by frame, and ScriptedInputSource replays them as device
 * states that CInput reads. The expected list shows how actions expand: click and rclick become a
 * move plus a button down on their frame and a button up on the next frame, and key becomes a key
 * down with a key up one frame later. A bad line fails the whole parse, with an error naming the
 * line and no events kept. Replay applies every event up to the frame given to BeginFrame.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/key_codes.h"

namespace advrun {
namespace {

TEST(ScriptedInput, ParsesEveryActionAndOrdersByFrame) {
  // Comments, blank lines, a CR-LF ending and extra spaces are all accepted, and the lines are out
  // of frame order.
  const char* text =
      "# a comment\n"
      "\n"
      "5 key kpenter\n"
      "2 click 100 200\r\n"
      "  3   rclick 7 8  \n"
      "4 move -5 610\n"
      "6 down lalt\n"
      "7 up lalt\n"
      "8 wheel +1\n"
      "9 wheel -1\n";
  std::vector<ScriptedInputEvent> events;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, events, &error)) << error;
  using Kind = ScriptedInputEvent::Kind;
  struct Expected {
    int frame;
    Kind kind;
    int code;
  };
  // Within one frame, an earlier action's release comes first. Frame 3, for example, holds the
  // click's button up and then the rclick's move and down.
  const Expected expected[] = {
      {2, Kind::kMove, 0},
      {2, Kind::kButtonDown, 0},
      {3, Kind::kButtonUp, 0},
      {3, Kind::kMove, 0},
      {3, Kind::kButtonDown, 1},
      {4, Kind::kButtonUp, 1},
      {4, Kind::kMove, 0},
      {5, Kind::kKeyDown, DIK_NUMPADENTER},
      {6, Kind::kKeyUp, DIK_NUMPADENTER},
      {6, Kind::kKeyDown, DIK_LMENU},
      {7, Kind::kKeyUp, DIK_LMENU},
      {8, Kind::kWheel, 1},
      {9, Kind::kWheel, -1},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, expected[i].frame) << i;
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].code, expected[i].code) << i;
  }
  // events[0] is the click's move carrying its coordinates; events[6] is the frame 4 move, with
  // its negative x kept.
  EXPECT_EQ(events[0].x, 100);
  EXPECT_EQ(events[0].y, 200);
  EXPECT_EQ(events[6].x, -5);
}

TEST(ScriptedInput, RefusesBadLinesNamingTheLine) {
  // Each line has one fault: a bad or negative frame, a missing or unknown action, a missing or
  // unknown key, missing or non-numeric coordinates, a wheel value of 2, extra arguments, or a
  // frame at or past the int limit.
  const char* bad[] = {
      "x key esc",
      "-1 key esc",
      "3",
      "3 jump",
      "3 key",
      "3 key f13",
      "3 click 1",
      "3 click a b",
      "3 wheel 2",
      "3 move 1 2 3",
      "3 down esc extra",
      "2147483647 key esc",
      "99999999999 key esc",
  };
  for (const char* line : bad) {
    std::vector<ScriptedInputEvent> events;
    std::string error;
    std::string text = std::string("1 key esc\n") + line + "\n";
    EXPECT_FALSE(ParseInputScript(text, events, &error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
    EXPECT_TRUE(events.empty());
  }
}

TEST(ScriptedInput, EveryDocumentedKeyNameIsKnown) {
  const char* names[] = {"esc",   "enter", "space", "backspace", "tab", "lshift",  "rshift",
                         "lctrl", "rctrl", "lalt",  "ralt",      "up",  "down",    "left",
                         "right", "pgup",  "pgdn",  "kp3",       "kp9", "kpenter", "1",
                         "2",     "3",     "4",     "q",         "p"};
  // Names are matched exactly, so upper case "ENTER" is unknown.
  for (const char* name : names) EXPECT_TRUE(KeyCodeFromName(name).has_value()) << name;
  EXPECT_EQ(*KeyCodeFromName("enter"), DIK_RETURN);
  EXPECT_EQ(*KeyCodeFromName("pgup"), DIK_PRIOR);
  EXPECT_EQ(*KeyCodeFromName("kp9"), DIK_NUMPAD9);
  EXPECT_FALSE(KeyCodeFromName("ENTER").has_value());
}

TEST(ScriptedInput, ClickIsDownForOneFrameAndReachesCInput) {
  std::vector<ScriptedInputEvent> events;
  ASSERT_TRUE(ParseInputScript("1 click 30 40\n2 wheel -1\n3 key space\n", events, nullptr));
  ScriptedInputSource source(events);
  CInput input;
  input.Init(&source);
  // Each step sets the script's frame, then updates keyboard and mouse.
  auto frame = [&](int n) {
    source.BeginFrame(n);
    input.UpdateKeyboard();
    input.UpdateMouse();
  };
  frame(0);
  EXPECT_FALSE(input.MouseDown(0));
  frame(1);
  EXPECT_TRUE(input.MouseDown(0));
  EXPECT_TRUE(input.MouseClicked(0));
  EXPECT_EQ(input.Pointer().x, 30);
  EXPECT_EQ(input.Pointer().y, 40);
  // Frame 2 brings the click's button up, so the release edge and the -1 wheel step are both
  // visible.
  frame(2);
  EXPECT_FALSE(input.MouseDown(0));
  EXPECT_TRUE(input.MouseReleased(0));
  EXPECT_EQ(input.GetWheel(), -1);
  frame(3);
  EXPECT_TRUE(input.KeyDown(DIK_SPACE));
  EXPECT_TRUE(input.KeyPressed(DIK_SPACE));
  // The key action's release arrives one frame after its press.
  frame(4);
  EXPECT_FALSE(input.KeyDown(DIK_SPACE));
}

TEST(ScriptedInput, SkippedFramesStillApplyTheirEvents) {
  std::vector<ScriptedInputEvent> events;
  ASSERT_TRUE(ParseInputScript("2 down q\n3 move 9 9\n", events, nullptr));
  ScriptedInputSource source(events);
  // Jumping straight to frame 10 still applies the key down from frame 2 and the move from frame
  // 3.
  source.BeginFrame(10);
  KeyboardDeviceState keys;
  ASSERT_TRUE(source.ReadKeyboard(keys));
  EXPECT_EQ(keys[DIK_Q], 0x80);
  EXPECT_EQ(source.Pointer().x, 9);
}

}  // namespace
}  // namespace advrun
