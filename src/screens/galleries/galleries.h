#pragma once
// The three gallery screens behind the title's items (CG gallery, scene recollection, sound room),
// their lists and the pieces they share, as one object the composition plugs in: the screens
// into GM_CGMODE, GM_OMOIDEMODE and GM_SOUNDMODE, the lists into the start-up step that reads them.
#include <functional>
#include <string_view>

#include "platform/input/game_frame.h"
#include "screens/galleries/cg_gallery_screen.h"
#include "screens/galleries/gallery_lists.h"
#include "screens/galleries/gallery_parts.h"
#include "screens/galleries/recollection_screen.h"
#include "screens/galleries/sound_room_screen.h"

namespace advrun {

class CSoundChannels;
class CTexture;
class GraphicsContext;
struct GamePackages;
struct SYSTEMDATA;

class Galleries {
 public:
  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    const GamePackages& packages;
    CSoundChannels& channels;
    const SYSTEMDATA& settings;
    const UNLOCKDATA& unlocks;
    const CTexture& systex2;
  };
  struct Exits {
    // Plays a gallery script ("CG\\01", "OMOIDE\\02") in story mode; its end comes back to
    // `origin` through ReturnFromScript.
    std::function<void(std::string_view script, int origin)> startScript;
    // Back to the title with its pictures reloaded.
    std::function<void()> toTitle;
  };

  Galleries(const Services& services, Exits exits);
  Galleries(const Galleries&) = delete;
  Galleries& operator=(const Galleries&) = delete;

  // GalleryConfig_Load, at start-up.
  void LoadLists();
  void CreateDeviceResources();
  void ReleaseDeviceResources();
  void Release();

  // The title's items (its states 30, 40 and 60).
  void OpenCgGallery();
  void OpenRecollection();
  void OpenSoundRoom();
  // The end of a gallery script: the screen that started it, on the page it was on.
  void ReturnFromScript(int gameMode);

  const GalleryLists& Lists() const { return lists_; }
  CgGalleryScreen& CgGallery() { return cg_; }
  RecollectionScreen& Recollection() { return recollection_; }
  SoundRoomScreen& SoundRoom() { return soundRoom_; }

 private:
  void Load();

  Services services_;
  Exits exits_;
  GalleryLists lists_;
  GalleryParts parts_;
  CgGalleryScreen cg_;
  RecollectionScreen recollection_;
  SoundRoomScreen soundRoom_;
};

}  // namespace advrun
