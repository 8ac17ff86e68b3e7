#pragma once
// The scene recollection (GM_OMOIDEMODE): one thumbnail per scene the story has marked with
// @OMOIDE_FLAG_SET, `perPage` to a page, with page tabs and a back button. Choosing an unlocked
// scene replays SCP\OMOIDE\<nn>.scp in story mode; its end comes back here. Update is
// OMOIDEMODE_Proc, Draw is OMOIDEMODE_Flip.
#include <cstdint>
#include <functional>

#include "platform/input/game_frame.h"
#include "screens/galleries/gallery_layout.h"
#include "screens/galleries/gallery_lists.h"
#include "screens/galleries/gallery_parts.h"
#include "screens/galleries/thumbnail_pictures.h"
#include "screens/screen.h"
#include "screens/system/system_screen_input.h"
#include "screens/widgets/tile_sheet.h"
#include "storage/unlock_data.h"

namespace advrun {

class CSoundChannels;
class GraphicsContext;
struct GamePackages;

class RecollectionScreen final : public Screen {
 public:
  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    const GamePackages& packages;
    CSoundChannels& channels;
    GalleryParts& parts;
    const RecollectionList& list;
    const UNLOCKDATA& unlocks;
  };
  struct Exits {
    // Replays scene nn (1-based: SCP\OMOIDE\<nn>.scp).
    std::function<void(int nn)> replay;
    // Back to the title (its pictures reloaded).
    std::function<void()> leave;
  };

  RecollectionScreen(const Services& services, Exits exits);

  // OMOIDEMODE_Init. From the title the first page shows; after a replay the page it was on.
  void EnterFromTitle();
  void ReturnFromScript() { Enter(); }
  void Release();

  void Update() override;  // OMOIDEMODE_Proc
  void Draw() override;    // OMOIDEMODE_Flip

  int omoidePage = 0;
  int omoideCursor = 0;  // 1-based cell last pointed at; 0 none
  int action = gallery_layout::kActionNone;
  int hoveredTab = -1;

  // Pages hold `perPage` scenes; with all scenes on one page there are no tabs.
  int TabCount() const;
  // The scene (1-based) in a cell of the current page, or 0 when the cell shows none.
  int SceneInCell(int cell) const;
  bool IsUnlocked(int scene) const;

 private:
  void Enter();
  void Decide();
  void Leave();

  Services services_;
  Exits exits_;
  SystemScreenInput input_;
  ThumbnailPictures pictures_;
};

}  // namespace advrun
