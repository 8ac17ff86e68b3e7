/*
 * Owns the three gallery screens, the lists they read and the parts they share, and routes the
 * title's items and script ends to them. Each Open and ReturnFromScript loads the shared parts,
 * enters the screen and only then switches the game mode. The screens' exits turn a 1-based number
 * into a script name and pass it on with the mode the script returns to.
 */
#include "screens/galleries/galleries.h"

#include <cstdio>

#include "app/base/game_modes.h"
#include "storage/pack_file.h"

namespace advrun {

// lists_ and parts_ are declared before the screens, so they are built before the screens bind
// references to them; the lambdas capture this, which the deleted copy keeps valid.
Galleries::Galleries(const Services& services, Exits exits)
    : services_(services),
      exits_(std::move(exits)),
      cg_(CgGalleryScreen::Services{services.frame, services.graphics, services.packages,
                                    services.channels, parts_, lists_.cg, services.unlocks},
          CgGalleryScreen::Exits{[this](int nn) {
                                   char name[32];
                                   // At least two digits: nn 3 gives CG\03 and nn 14 gives CG\14.
                                   std::snprintf(name, sizeof(name), "CG\\%02d", nn);
                                   exits_.startScript(name, GM_CGMODE);
                                 },
                                 [this] { exits_.toTitle(); }}),
      recollection_(
          RecollectionScreen::Services{services.frame, services.graphics, services.packages,
                                       services.channels, parts_, lists_.recollection,
                                       services.unlocks},
          RecollectionScreen::Exits{[this](int nn) {
                                      char name[32];
                                      std::snprintf(name, sizeof(name), "OMOIDE\\%02d", nn);
                                      exits_.startScript(name, GM_OMOIDEMODE);
                                    },
                                    [this] { exits_.toTitle(); }}),
      soundRoom_(SoundRoomScreen::Services{services.frame, services.graphics, services.packages,
                                           services.channels, services.settings, parts_,
                                           lists_.sound, services.systex2},
                 [this] { exits_.toTitle(); }) {}

void Galleries::LoadLists() { GalleryConfig_Load(services_.packages.system, lists_); }

void Galleries::Load() { parts_.Load(services_.graphics, services_.packages.system); }

void Galleries::CreateDeviceResources() { parts_.CreateDeviceResources(services_.graphics); }

void Galleries::ReleaseDeviceResources() { parts_.ReleaseDeviceResources(); }

// The screens are released before the parts they share.
void Galleries::Release() {
  cg_.Release();
  recollection_.Release();
  soundRoom_.Release();
  parts_.Release();
}

void Galleries::OpenCgGallery() {
  Load();
  cg_.EnterFromTitle();
  services_.frame.GameMode = GM_CGMODE;
}

void Galleries::OpenRecollection() {
  Load();
  recollection_.EnterFromTitle();
  services_.frame.GameMode = GM_OMOIDEMODE;
}

void Galleries::OpenSoundRoom() {
  Load();
  soundRoom_.Init();
  services_.frame.GameMode = GM_SOUNDMODE;
}

void Galleries::ReturnFromScript(int gameMode) {
  Load();
  // Any mode other than GM_OMOIDEMODE comes back to the CG gallery.
  if (gameMode == GM_OMOIDEMODE) {
    recollection_.ReturnFromScript();
    services_.frame.GameMode = GM_OMOIDEMODE;
  } else {
    cg_.ReturnFromScript();
    services_.frame.GameMode = GM_CGMODE;
  }
}

}  // namespace advrun
