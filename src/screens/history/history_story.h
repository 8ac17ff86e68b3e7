#pragma once
// What the history screen needs of the story: the rollback history it pages through, the text
// window it shows the older pages in, the scene it draws under them, and the rebuilding of the
// story from a snapshot. The composition's link to the story implements it.
#include "scene/text_window/text_box.h"
#include "script/rollback_history.h"
#include "script/save_data.h"

namespace advrun {

class HistoryStory {
 public:
  virtual ~HistoryStory() = default;
  virtual const RollbackHistory& History() const = 0;
  virtual CTEXTBOX& TextWindow() = 0;
  // Backgrounds and characters into the frame.
  virtual void DrawScene() = 0;
  // Rebuilds pictures, sound, variables, script position and text window from the snapshot as a
  // load does (the history is emptied) and resumes story mode, which replays that page. False
  // (nothing changed) when the snapshot's script cannot be opened.
  virtual bool RollBack(const SAVEDATA& snapshot) = 0;
};

}  // namespace advrun
