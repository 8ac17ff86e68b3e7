// Loading a save or rolling back to a history page: the scene, the sound, the interpreter and the
// text window are rebuilt from the record, and story mode resumes at the recorded text command,
// which shows that page again from its beginning.
#include <string>

#include "app/base/log.h"
#include "screens/story/save_record_restore.h"
#include "screens/story/story.h"

namespace advrun {

bool Story::ResumeFromRecord(const SAVEDATA& record) {
  if (!RebuildFromRecord(record)) return false;
  // A loaded story has no gallery to return to.
  engine_.State().scriptOrigin = GM_TITLE;
  return true;
}

// A rollback stays in the same story: a gallery script rolled back still returns to its gallery.
bool Story::RollBack(const SAVEDATA& snapshot) { return RebuildFromRecord(snapshot); }

bool Story::RebuildFromRecord(const SAVEDATA& record) {
  // A record naming a script that does not exist would leave a story that never moves; such a
  // save is refused before anything changes.
  const std::string script(FixedText(record.scriptName));
  if (script.empty() || services_.packages.system.GetEntrySize(script) < 0) {
    LogLine(kLogError, "The save names the script [" + script +
                           "], which does not exist; the save is not loaded");
    return false;
  }

  choices_.Prepare();
  scene_.Restore(SceneRestoreFromRecord(record));
  services_.channels.RestoreSaveState(SoundStateFromRecord(record));
  engine_.RestoreFromRecord(record);
  movie_.RestoreFromRecord(FixedText(record.movieName), systemData_.HighQualityMovies());

  ScriptState& state = engine_.State();
  state.windowHiddenByScript = false;
  state.windowHiddenByUser = false;
  state.textWindowAlpha = 255.0f;
  state.skipMode = false;
  state.autoMode = false;
  state.endingMode = false;
  textBox_.Advance(-1);
  textBox_.SetAlpha(255);
  textBox_.ShowWaitMarker(false);
  storyMode_.Reset();
  // The system menu the save/load screen was opened from is gone after a load.
  overlay_.Reset();
  services_.frame.GameMode = GM_STORY;
  return true;
}

}  // namespace advrun
