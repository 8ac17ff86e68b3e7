#pragma once
// The two choice screens of the story: @select (up to four boxes in the middle of the screen) and
// @battle_select (four lines, a countdown bar and a time limit). Each runs one frame at a time on
// the choice data the interpreter parsed, decides, and leaves the drawing to a ChoicePainter.
#include <array>

#include "script/script_state.h"
#include "screens/story/story_ports.h"

namespace advrun {

class SelectScreen {
 public:
  static constexpr int kOriginX = 144;
  static constexpr int kOriginY = 172;
  static constexpr int kBoxWidth = 512;
  static constexpr int kBoxHeight = 28;

  // The box of choice `index` when `count` choices (1-4) are shown.
  static Rect Box(int count, int index);

  // One frame: hover, Up/Down, decision. True when the player decided (choice.choiceSel).
  bool Run(ChoiceData& choice, const StoryFrameInput& in, StoryControls& controls);
};

class BattleSelectScreen {
 public:
  static constexpr int kLines = 4;
  static constexpr int kSegments = 30;
  static constexpr int kTimeoutChoice = 4;

  // Called when the interpreter opened the screen: every segment back to its starting state and
  // the selection on the first line the player may take.
  void Start(ChoiceData& choice, int localVar99);

  // One frame. True when a decision was taken: a line (choice.choiceSel 0-3) or the timeout
  // (choice.choiceSel 4).
  bool Run(ChoiceData& choice, const StoryFrameInput& in, StoryControls& controls,
           StorySound& sound);

  static Rect LineBox(int index);
  bool Offered(int index) const { return offered_[index]; }
  // Alpha of countdown segment k this frame (128 dimmed, 255 full).
  int SegmentAlpha(int k) const { return segmentAlpha_[k]; }
  // The picture of segment k: 0 for 0-14, 1 for 15-20, 2 for 21-29.
  static int SegmentPicture(int k) { return k < 15 ? 0 : (k < 21 ? 1 : 2); }
  int HighlightAlpha() const { return highlightAlpha_; }
  float DecorationAngle() const { return decorationAngle_; }

 private:
  void MoveSelection(ChoiceData& choice, int step);

  std::array<bool, kLines> offered_{};
  std::array<int, kSegments> segmentAlpha_{};
  std::array<bool, kSegments> segmentFull_{};
  int highlightPhase_ = 0;
  int highlightAlpha_ = 255;
  float decorationAngle_ = 0.0f;
};

// Draws the choice screens; the game object implements it with glyph labels and sprites.
class ChoicePainter {
 public:
  virtual ~ChoicePainter() = default;
  virtual void DrawSelect(const ChoiceData& choice) = 0;
  virtual void DrawBattleSelect(const ChoiceData& choice, const BattleSelectScreen& screen) = 0;
};

}  // namespace advrun
