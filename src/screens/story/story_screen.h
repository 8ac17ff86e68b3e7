#pragma once
// The story screen (GM_STORY): the interpreter's step and the story frame, fed with the frame's
// input. Update is the story's ScriptStep, Draw its StoryFrame.
#include "platform/input/game_frame.h"
#include "screens/screen.h"
#include "screens/system/save_load_entry.h"
#include "screens/story/story_mode.h"

namespace advrun {

struct ScriptState;

class StoryScreen final : public Screen {
 public:
  StoryScreen(GameFrame& frame, StoryMode& story) : frame_(frame), story_(story) {}

  void Update() override { story_.ScriptStep(FrameInput()); }
  void Draw() override;

  // Keys 1 and 2 of the story open the save and the load screen. Until the story menu exists the
  // story screen answers them itself; the story menu takes them over.
  void SetSaveLoadShortcuts(SaveLoadEntry* entry, const ScriptState* state) {
    saveLoad_ = entry;
    scriptState_ = state;
  }

 private:
  StoryFrameInput FrameInput() const;
  void SaveLoadShortcuts();

  GameFrame& frame_;
  StoryMode& story_;
  SaveLoadEntry* saveLoad_ = nullptr;
  const ScriptState* scriptState_ = nullptr;
};

}  // namespace advrun
