#pragma once
// The story frame's keys and confirm test on the game's frame: the common IsTriggered of every
// screen and the input layer's latched key edges.
#include "platform/input/game_frame.h"
#include "screens/story/story_ports.h"

namespace advrun {

class StoryControlsAdapter final : public StoryControls {
 public:
  explicit StoryControlsAdapter(GameFrame& frame) : frame_(frame) {}

  bool IsTriggered(int kind, const Rect* rect) override { return frame_.IsTriggered(kind, rect); }
  bool KeyDown(int keyCode) const override { return frame_.Input().KeyDown(keyCode); }
  bool KeyPressed(int keyCode) override { return frame_.Input().KeyPressed(keyCode); }
  void MovePointer(int x, int y) override { frame_.Input().MovePointer({x, y}); }
  void ClearPendingClicks() override {
    CInput& input = frame_.Input();
    input.MouseClicked(0);
    input.MouseClicked(1);
    frame_.leftClick = false;
    frame_.rightClick = false;
  }

 private:
  GameFrame& frame_;
};

}  // namespace advrun
