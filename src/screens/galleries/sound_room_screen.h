#pragma once
// The sound room (GM_SOUNDMODE): a music player over the tracks of CONFIG\SOUNDMODE.TXT, with the
// current track marked by a pulsing bar and four buttons (previous, play, stop, next). Leaving it
// always stops the music so that the title starts its own again. Update is SOUNDMODE_Proc, Draw
// is SOUNDMODE_Flip.
#include <cstdint>
#include <functional>

#include "graphics/rounded_box.h"
#include "graphics/sprite.h"
#include "platform/input/game_frame.h"
#include "screens/galleries/gallery_lists.h"
#include "screens/galleries/gallery_parts.h"
#include "screens/screen.h"
#include "screens/system/system_screen_input.h"
#include "screens/widgets/tile_sheet.h"

namespace advrun {

class CSoundChannels;
class CTexture;
class GraphicsContext;
struct GamePackages;
struct SYSTEMDATA;

class SoundRoomScreen final : public Screen {
 public:
  // The hovered button's values.
  enum Button : int { kNoButton = -1, kPrevious = 0, kPlay = 1, kStop = 4, kNext = 5 };
  enum Action : int { kActionNone = -1, kActionButton = 0, kActionBack = 3 };
  static constexpr int kPulsePeriodMs = 3600;

  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    const GamePackages& packages;
    CSoundChannels& channels;
    const SYSTEMDATA& settings;
    GalleryParts& parts;
    const SoundTrackList& list;
    // systex2, the corners of the panels.
    const CTexture& systex2;
  };

  SoundRoomScreen(const Services& services, std::function<void()> leave);

  // SOUNDMODE_Init: the first track marked, the music at the settings' level.
  void Init();
  void Release();

  void Update() override;  // SOUNDMODE_Proc
  void Draw() override;    // SOUNDMODE_Flip

  int soundTrack = 0;
  int hoveredButton = kNoButton;
  int action = kActionNone;
  int pulsePhase = 0;  // 0-3599 ms

  // The mark's alpha for a pulse phase: 96 + 96 sin(phase x pi / 1800), 0-192.
  static int PulseAlpha(int phase);

 private:
  void Decide();
  void Leave();
  // Moves the mark by `step` with wrap-around; a playing track is replaced by the new one.
  void MoveMark(int step);
  void PlayCurrent();

  Services services_;
  std::function<void()> leave_;
  SystemScreenInput input_;
  TileSheet backdrop_;
  CRoundedBoxes boxes_;
  CSprite mark_;
  bool initialised_ = false;
};

}  // namespace advrun
