#pragma once
// What the interpreter asks of the game around the story: leaving it for the title or a gallery
// and dropping the clicks the player made before a window came back.
#include "app/base/game_modes.h"

namespace advrun {

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // @QUIT_TO_OP: stop all sound, reload the title pictures, GameMode = GM_TITLE.
  virtual void ReturnToTitle() = 0;
  // Re-enters the CG gallery (GM_CGMODE) or scene recollection (GM_OMOIDEMODE); with
  // `menuFade` the menu-screen fade counter starts at 20 (the end of a gallery script).
  virtual void ReturnToGallery(int gameMode, bool menuFade) = 0;
  virtual void ClearPendingClicks() = 0;
};

}  // namespace advrun
