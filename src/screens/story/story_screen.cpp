/*
 * Adapts the shell's GameFrame to the story: FrameInput copies the frame's facts into a fresh
 * StoryFrameInput on each call, Update runs ScriptStep and Draw runs StoryFrame and then checks
 * the save and load keys 1 and 2.
 */
#include "screens/story/story_screen.h"

#include "platform/input/key_codes.h"
#include "script/script_state.h"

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

void StoryScreen::Draw() {
  story_.StoryFrame(FrameInput());
  SaveLoadShortcuts();
}

void StoryScreen::SaveLoadShortcuts() {
  // Until SetSaveLoadShortcuts has been called both pointers are null and the keys are ignored.
  if (saveLoad_ == nullptr || scriptState_ == nullptr) return;
  const ScriptState& s = *scriptState_;
  // As the story overlay: not while the window is hidden, a special wait runs (fades, the
  // ending) or a question is open.
  if (s.windowHiddenByScript || s.windowHiddenByUser || s.scriptWait >= kWaitHideFade ||
      frame_.confirmOpen || frame_.GameMode != GM_STORY) {
    return;
  }
  CInput& input = frame_.Input();
  if (input.KeyPressed(DIK_1)) {
    saveLoad_->OpenSaveLoad(SaveLoadFace::kSave, GM_STORY);
  } else if (input.KeyPressed(DIK_2)) {
    saveLoad_->OpenSaveLoad(SaveLoadFace::kLoad, GM_STORY);
  }
}

}  // namespace advrun
