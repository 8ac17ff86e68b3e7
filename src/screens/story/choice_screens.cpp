/*
 * Runs the two choice screens one frame at a time. Each Run reads the cursor, keys and triggers,
 * updates choice.choiceSel and reports whether a decision was taken. SelectScreen keeps no state.
 * BattleSelectScreen keeps which lines are offered, plus the countdown and animation state that
 * the painter reads back; Start must reset these before the first Run of each screen.
 */
#include "screens/story/choice_screens.h"

#include <cmath>
#include <cstdint>

#include "platform/input/key_codes.h"

namespace advrun {
namespace {

// Box offsets below the origin for 1, 2, 3 and 4 choices.
constexpr int kSelectOffsets[4][4] = {
    {90, 0, 0, 0},
    {60, 120, 0, 0},
    {30, 90, 150, 0},
    {0, 60, 120, 180},
};

Rect ToTrigger(const Rect& box) { return {box.left, box.top, box.right, box.bottom}; }

int ClampCount(int count) { return count < 1 ? 1 : (count > 4 ? 4 : count); }

}  // namespace

Rect SelectScreen::Box(int count, int index) {
  // `index & 3` keeps the row inside the table. For example, count 3 and index 1 give top 172 + 90
  // = 262 and a box from y 262 to 290.
  const int top = kOriginY + kSelectOffsets[ClampCount(count) - 1][index & 3];
  return {kOriginX, top, kOriginX + kBoxWidth, top + kBoxHeight};
}

bool SelectScreen::Run(ChoiceData& choice, const StoryFrameInput& in, StoryControls& controls) {
  const int count = choice.choiceCount > 4 ? 4 : choice.choiceCount;
  if (count <= 0) return false;
  // A selection left over or out of range restarts on the first box.
  if (choice.choiceSel < 0 || choice.choiceSel >= count) choice.choiceSel = 0;

  bool overBox = false;
  for (int i = 0; i < count; ++i) {
    if (Box(count, i).ContainsStrictly(in.cursorX, in.cursorY)) {
      overBox = true;
      // While a confirmation is open, hovering does not move the selection.
      if (!in.confirmOpen) choice.choiceSel = i;
    }
  }
  // Up and Down wrap around: with 3 boxes, Up from 0 gives (0 + 2) % 3 = 2.
  if (controls.KeyPressed(DIK_UP)) choice.choiceSel = (choice.choiceSel + count - 1) % count;
  if (controls.KeyPressed(DIK_DOWN)) choice.choiceSel = (choice.choiceSel + 1) % count;

  if (overBox) {
    // A click counts only inside the highlighted box; the keys count anywhere.
    const Rect rect = ToTrigger(Box(count, choice.choiceSel));
    return controls.IsTriggered(0, &rect);
  }
  return controls.IsTriggered(0, &kKeyboardOnly);
}

Rect BattleSelectScreen::LineBox(int index) {
  return {64, 220 + 32 * index, 734, 252 + 32 * index};
}

void BattleSelectScreen::Start(ChoiceData& choice, int localVar99) {
  for (int i = 0; i < kLines; ++i) {
    // A line is offered only when it exists and its value is at least localVar99.
    offered_[i] = i < choice.choiceCount && choice.choiceValue[i] >= localVar99;
  }
  segmentAlpha_.fill(255);
  segmentFull_.fill(false);
  highlightPhase_ = 0;
  highlightAlpha_ = 255;
  decorationAngle_ = 0.0f;
  // The selection starts on a line the player may take, so that Enter never decides a line that
  // is not offered.
  choice.choiceSel = 0;
  // When no line is offered, choiceSel stays 0 and Run can end only by the timeout.
  for (int i = 0; i < kLines; ++i) {
    if (offered_[i]) {
      choice.choiceSel = i;
      break;
    }
  }
}

void BattleSelectScreen::MoveSelection(ChoiceData& choice, int step) {
  for (int n = 1; n <= kLines; ++n) {
    // The double modulo keeps the index non-negative: from 0 with step -1 it gives 3. The n =
    // kLines try lands on the current line, so the selection stays put when no other line is
    // offered.
    const int candidate = ((choice.choiceSel + step * n) % kLines + kLines) % kLines;
    if (offered_[candidate]) {
      choice.choiceSel = candidate;
      return;
    }
  }
}

bool BattleSelectScreen::Run(ChoiceData& choice, const StoryFrameInput& in, StoryControls& controls,
                             StorySound& sound) {
  choice.battleElapsed += in.elapsedMs;
  // The timeout needs the elapsed time to be strictly above the limit, and it wins over any input
  // in the same frame.
  if (choice.battleElapsed > choice.battleLimit) {
    choice.choiceSel = kTimeoutChoice;
    sound.StopCountdownSound();
    sound.PlayTimeoutSound();
    return true;
  }

  bool overLine = false;
  for (int i = 0; i < kLines; ++i) {
    if (offered_[i] && LineBox(i).ContainsStrictly(in.cursorX, in.cursorY)) {
      overLine = true;
      if (!in.confirmOpen) choice.choiceSel = i;
    }
  }
  if (controls.KeyPressed(DIK_UP)) MoveSelection(choice, -1);
  if (controls.KeyPressed(DIK_DOWN)) MoveSelection(choice, +1);

  for (int k = 0; k < kSegments; ++k) {
    // Segment k is full once the elapsed time passes k/30 of the limit, and the 64-bit product
    // keeps k * limit from overflowing. With a 30000 ms limit and 10500 ms elapsed, segments 0 to
    // 10 are full.
    const bool full =
        static_cast<std::int64_t>(k) * choice.battleLimit / kSegments < choice.battleElapsed;
    segmentAlpha_[k] = full ? 255 : 128;
    // The tick plays only on the frame in which one of the last nine segments turns full.
    if (full && !segmentFull_[k] && k >= 21) sound.PlayCountdownTick();
    segmentFull_[k] = full;
  }

  highlightPhase_ = (highlightPhase_ + in.elapsedMs) % 1000;
  // The highlight pulses once per second between alpha 65 and 255.
  highlightAlpha_ =
      160 + static_cast<int>(95.0 * std::sin(highlightPhase_ * 2.0 * 3.14159265358979 / 1000.0));
  // The ornament turns by 0.3 per ms, kept below 360.
  decorationAngle_ = std::fmod(decorationAngle_ + 0.3f * static_cast<float>(in.elapsedMs), 360.0f);

  const int sel = choice.choiceSel;
  // No decision can be taken while the selection is on a line that is not offered.
  if (sel < 0 || sel >= kLines || !offered_[sel]) return false;
  bool decided;
  if (overLine) {
    const Rect rect = ToTrigger(LineBox(sel));
    decided = controls.IsTriggered(0, &rect);
  } else {
    decided = controls.IsTriggered(0, &kKeyboardOnly);
  }
  if (decided) sound.StopCountdownSound();
  return decided;
}

}  // namespace advrun
