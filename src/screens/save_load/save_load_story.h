#pragma once
// What the save/load screen needs of the story: the live SAVEDATA record (what a save writes), the
// scene drawn without its text window (what a thumbnail shows) and the rebuilding of the whole
// story from a record (what a load does). The story's adapter implements it.
#include "script/save_data.h"

namespace advrun {

class SaveLoadStory {
 public:
  virtual ~SaveLoadStory() = default;
  virtual const SAVEDATA& LiveRecord() const = 0;
  // Backgrounds and characters into the frame; the text window is not drawn.
  virtual void DrawSceneWithoutWindow() = 0;
  // Replaces the live record and rebuilds pictures, sound, script position and text window from
  // it, then enters story mode, which shows the saved page again. False (nothing changed) when
  // the record names no script that can be opened.
  virtual bool ResumeFromRecord(const SAVEDATA& record) = 0;
};

}  // namespace advrun
