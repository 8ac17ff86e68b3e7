#pragma once
// The CG gallery (GM_CGMODE): the event pictures the player has seen, ten thumbnails a page with
// page tabs and a back button. A thumbnail is unlocked once the story has loaded its first picture
// as a background; its counter tells how many of its pictures have been seen. Choosing an unlocked
// thumbnail plays its viewing script SCP\CG\<nn>.scp, whose end comes back here on the same page.
// Update is CGMODE_Proc, Draw is CGMODE_Flip.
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

class CgGalleryScreen final : public Screen {
 public:
  static constexpr int kCellsPerPage = 10;

  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    const GamePackages& packages;
    CSoundChannels& channels;
    GalleryParts& parts;
    CgList& list;
    const UNLOCKDATA& unlocks;
  };
  struct Exits {
    // Plays the viewing script of thumbnail number nn (1-based: SCP\CG\<nn>.scp).
    std::function<void(int nn)> view;
    // Back to the title (its pictures reloaded).
    std::function<void()> leave;
  };

  CgGalleryScreen(const Services& services, Exits exits);

  // From the title: the first page. From the end of a viewing script: the page it was on.
  void EnterFromTitle();
  void ReturnFromScript() { Enter(); }
  void Release();

  void Update() override;  // CGMODE_Proc
  void Draw() override;    // CGMODE_Flip

  int cgPage = 0;
  int cgCursor = 0;  // 1-10: the cell last pointed at; 0 none
  int action = gallery_layout::kActionNone;
  int hoveredTab = -1;

  int TabCount() const;
  // Thumbnail t is shown and may be chosen.
  bool IsUnlocked(int thumbnail) const;

 private:
  // CGMODE_Enter: cursor and action cleared, pictures cut once, seen counters recounted.
  void Enter();
  // CGMODE_Init: the thumbnail pictures (index 0 the locked picture, then one per thumbnail).
  void Init();
  void Decide();
  void Leave();
  void DrawCell(int cell);

  Services services_;
  Exits exits_;
  SystemScreenInput input_;
  ThumbnailPictures pictures_;
};

}  // namespace advrun
