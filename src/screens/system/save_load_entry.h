#pragma once
// How the title and the story menu open the save/load screen without knowing it: the composition
// hands them the screen behind this port. The screen sets its face and return mode, rescans the
// slots and switches the game mode to GM_SAVELOAD.
#include "app/base/game_modes.h"

namespace advrun {

enum class SaveLoadFace { kSave, kLoad };

class SaveLoadEntry {
 public:
  virtual ~SaveLoadEntry() = default;
  virtual void OpenSaveLoad(SaveLoadFace face, GameModeValue returnMode) = 0;
};

}  // namespace advrun
