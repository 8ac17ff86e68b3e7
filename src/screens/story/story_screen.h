#pragma once
// The story screen (GM_STORY): the interpreter's step and the story frame, fed with the frame's
// input. Update is the story's ScriptStep, Draw its StoryFrame.
#include "platform/input/game_frame.h"
#include "screens/screen.h"
#include "screens/story/story_mode.h"

namespace advrun {

class StoryScreen final : public Screen {
 public:
  StoryScreen(GameFrame& frame, StoryMode& story) : frame_(frame), story_(story) {}

  void Update() override { story_.ScriptStep(FrameInput()); }
  void Draw() override { story_.StoryFrame(FrameInput()); }

 private:
  StoryFrameInput FrameInput() const;

  GameFrame& frame_;
  StoryMode& story_;
};

}  // namespace advrun
