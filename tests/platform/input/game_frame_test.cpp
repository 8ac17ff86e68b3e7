/*
 * Table-driven tests of GameFrame::IsTriggered, which decides whether a confirm or a cancel
 * happened, going by the rows: kind 0 rows are confirms and kind 1 rows are cancels. It uses
 * CInput key edges together with the frame's pointer, click, window and dialog fields. Each row
 * builds a fresh CInput over a FakeInputSource and splits keys into ones held since an earlier
 * frame and ones newly pressed. It then fills the frame fields and asks one question. The optional
 * rect either limits clicks to a box or is one of the kKeyboardOnly and kMouseOnly markers that
 * restrict which input counts. The last test shows that one call consumes only one key press.
 */
#include "platform/input/game_frame.h"

#include <gtest/gtest.h>

#include "platform/input/fake_source.h"

namespace advrun {
namespace {

// One row of IsTriggered's rules: the frame state, the keys pressed, the question and the answer.
struct TriggerCase {
  // Also the generated test name, so each row's name must be unique and use only letters, digits
  // or underscores.
  const char* name;
  // In these rows 0 and 1 are confirm and cancel, -1 still triggers while a dialog is open, and 2
  // and -2 never trigger.
  int kind;
  // Either nullptr (no box), a box that clicks must fall strictly inside, or the kKeyboardOnly or
  // kMouseOnly marker.
  const Rect* rect;
  // kOut counts as outside even with no rect: clicks there are ignored, while Enter and Escape
  // still count.
  PointerPosition pointer;
  bool leftClick;
  bool rightClick;
  std::vector<int> pressed;  // keys that went down this frame
  std::vector<int> held;     // keys held (no new edge)
  // False blocks everything, even a click plus a fresh key press.
  bool windowActive;
  // True blocks kinds 0 and 1 but lets kind -1 through.
  bool confirmOpen;
  bool expected;
};

// Read by the edge rows as left, top, right, bottom. The point {100,120} on the left edge and
// {150,150} on the bottom edge are both outside, while {101,101} is inside.
constexpr Rect kBox{100, 100, 200, 150};

class GameFrameTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(GameFrameTest, FollowsTheRules) {
  const TriggerCase& c = GetParam();
  testing::FakeInputSource source;
  CInput input;
  input.Init(&source);
  // Holding these keys through one update, then taking their press with KeyPressed, means the next
  // update sees them only as held, with no pending press.
  for (int code : c.held) source.Key(code, true);
  input.UpdateKeyboard();
  for (int code : c.held) input.KeyPressed(code);  // held since earlier: its press was taken
  // The second update gives only the newly pressed keys a pending press edge.
  for (int code : c.pressed) source.Key(code, true);
  input.UpdateKeyboard();
  // GameFrame takes key edges from input, but the pointer and clicks come from the fields set here
  // directly, not from the mouse device.
  GameFrame frame(input);
  frame.cursorPos = c.pointer;
  frame.leftClick = c.leftClick;
  frame.rightClick = c.rightClick;
  frame.windowActive = c.windowActive;
  frame.confirmOpen = c.confirmOpen;
  EXPECT_EQ(frame.IsTriggered(c.kind, c.rect), c.expected);
}

// kIn lies inside kBox; kOut is far to its right.
const PointerPosition kIn{150, 120};
const PointerPosition kOut{820, 120};

// Notable rules in the rows: an Alt key held blocks a confirm even when a click comes with Enter.
// Backspace cancels only with kKeyboardOnly and with the pointer not at kOut. kMouseOnly ignores
// keys but accepts both clicks. A cancel by right click outside kBox fails, while keys still
// confirm outside it.
INSTANTIATE_TEST_SUITE_P(
    IsTriggered, GameFrameTest,
    ::testing::Values(
        TriggerCase{"ClickConfirms", 0, nullptr, kIn, true, false, {}, {}, true, false, true},
        TriggerCase{
            "SpaceConfirms", 0, nullptr, kIn, false, false, {DIK_SPACE}, {}, true, false, true},
        TriggerCase{
            "EnterConfirms", 0, nullptr, kIn, false, false, {DIK_RETURN}, {}, true, false, true},
        TriggerCase{"PadEnterConfirms",
                    0,
                    nullptr,
                    kIn,
                    false,
                    false,
                    {DIK_NUMPADENTER},
                    {},
                    true,
                    false,
                    true},
        TriggerCase{"HeldKeyIsNoNewPress",
                    0,
                    nullptr,
                    kIn,
                    false,
                    false,
                    {},
                    {DIK_SPACE},
                    true,
                    false,
                    false},
        TriggerCase{"AltEnterNeverConfirms",
                    0,
                    nullptr,
                    kIn,
                    true,
                    false,
                    {DIK_RETURN},
                    {DIK_LMENU},
                    true,
                    false,
                    false},
        TriggerCase{"RightAltEnterToo",
                    0,
                    nullptr,
                    kIn,
                    true,
                    false,
                    {DIK_RETURN},
                    {DIK_RMENU},
                    true,
                    false,
                    false},
        TriggerCase{
            "InactiveWindow", 0, nullptr, kIn, true, false, {DIK_SPACE}, {}, false, false, false},
        TriggerCase{"DialogBlocksConfirm", 0, nullptr, kIn, true, false, {}, {}, true, true, false},
        TriggerCase{"DialogBlocksCancel", 1, nullptr, kIn, false, true, {}, {}, true, true, false},
        TriggerCase{
            "DialogLetsKindMinusOne", -1, nullptr, kIn, true, false, {}, {}, true, true, true},
        TriggerCase{
            "KindTwoIsNothing", 2, nullptr, kIn, true, true, {DIK_SPACE}, {}, true, false, false},
        TriggerCase{
            "KindMinusTwoIsNothing", -2, nullptr, kIn, true, false, {}, {}, true, false, false},
        TriggerCase{
            "OutsideIgnoresClicks", 0, nullptr, kOut, true, false, {}, {}, true, false, false},
        TriggerCase{
            "OutsideKeysCount", 0, nullptr, kOut, true, false, {DIK_RETURN}, {}, true, false, true},
        TriggerCase{"OutsideCancelIsEscape",
                    1,
                    nullptr,
                    kOut,
                    false,
                    true,
                    {DIK_ESCAPE},
                    {},
                    true,
                    false,
                    true},
        TriggerCase{"OutsideBackspaceIsNoCancel",
                    1,
                    &kKeyboardOnly,
                    kOut,
                    false,
                    false,
                    {DIK_BACK},
                    {},
                    true,
                    false,
                    false},
        TriggerCase{"RightClickCancels", 1, nullptr, kIn, false, true, {}, {}, true, false, true},
        TriggerCase{
            "EscapeCancels", 1, nullptr, kIn, false, false, {DIK_ESCAPE}, {}, true, false, true},
        TriggerCase{"BackspaceOnlyWithKeyboardMarker",
                    1,
                    nullptr,
                    kIn,
                    false,
                    false,
                    {DIK_BACK},
                    {},
                    true,
                    false,
                    false},
        TriggerCase{"KeyboardMarkerBackspace",
                    1,
                    &kKeyboardOnly,
                    kIn,
                    false,
                    false,
                    {DIK_BACK},
                    {},
                    true,
                    false,
                    true},
        TriggerCase{"KeyboardMarkerIgnoresClick",
                    0,
                    &kKeyboardOnly,
                    kIn,
                    true,
                    false,
                    {},
                    {},
                    true,
                    false,
                    false},
        TriggerCase{"MouseMarkerIgnoresKeys",
                    0,
                    &kMouseOnly,
                    kIn,
                    false,
                    false,
                    {DIK_SPACE},
                    {},
                    true,
                    false,
                    false},
        TriggerCase{
            "MouseMarkerClick", 0, &kMouseOnly, kIn, true, false, {}, {}, true, false, true},
        TriggerCase{
            "MouseMarkerRightClick", 1, &kMouseOnly, kIn, false, true, {}, {}, true, false, true},
        TriggerCase{"InsideRect", 0, &kBox, {101, 101}, true, false, {}, {}, true, false, true},
        TriggerCase{
            "OnLeftEdgeIsOutside", 0, &kBox, {100, 120}, true, false, {}, {}, true, false, false},
        TriggerCase{
            "OnBottomEdgeIsOutside", 0, &kBox, {150, 150}, true, false, {}, {}, true, false, false},
        TriggerCase{"OutsideRectKeysStillCount",
                    0,
                    &kBox,
                    {10, 10},
                    true,
                    false,
                    {DIK_SPACE},
                    {},
                    true,
                    false,
                    true},
        TriggerCase{
            "CancelOutsideRect", 1, &kBox, {10, 10}, false, true, {}, {}, true, false, false}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

// Space and Enter are both pressed in one update; the answer takes only Space's press.
TEST(GameFrame, OnlyTheFirstPressedConfirmKeyIsConsumed) {
  testing::FakeInputSource source;
  CInput input;
  input.Init(&source);
  source.Key(DIK_SPACE, true);
  source.Key(DIK_RETURN, true);
  input.UpdateKeyboard();
  GameFrame frame(input);
  frame.windowActive = true;
  // With no rect and only key input this point does not matter; keys count wherever the pointer
  // is.
  frame.cursorPos = {10, 10};
  EXPECT_TRUE(frame.IsTriggered(kTriggerConfirm, nullptr));
  EXPECT_FALSE(input.KeyPressed(DIK_SPACE));
  EXPECT_TRUE(input.KeyPressed(DIK_RETURN));  // still pending for whoever asks next
}

}  // namespace
}  // namespace advrun
