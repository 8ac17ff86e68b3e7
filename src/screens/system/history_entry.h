#pragma once
// How the story overlay opens the text history without knowing the screen: the composition hands
// the story the screen behind this port. Opening needs an older page than the one on screen; the
// screen then switches the game mode to GM_BACKLOG and returns to `returnMode` when it closes.
#include "app/base/game_modes.h"

namespace advrun {

class HistoryEntry {
 public:
  virtual ~HistoryEntry() = default;
  // False (nothing changed) while the history holds fewer than two pages.
  virtual bool OpenHistory(GameModeValue returnMode) = 0;
};

}  // namespace advrun
