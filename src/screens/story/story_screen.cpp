#include "screens/story/story_screen.h"

namespace advrun {

StoryFrameInput StoryScreen::FrameInput() const {
  const GameFrame& f = frame_;
  StoryFrameInput in;
  in.elapsedMs = static_cast<int>(f.elapsedMs);
  in.frameTime = f.frameTime;
  in.cursorX = f.cursorPos.x;
  in.cursorY = f.cursorPos.y;
  in.cursorInside = f.cursorInside;
  in.leftClick = f.leftClick;
  in.rightClick = f.rightClick;
  in.windowActive = f.windowActive;
  in.confirmOpen = f.confirmOpen;
  in.altEnter = f.AltEnterHeld();
  return in;
}

}  // namespace advrun
