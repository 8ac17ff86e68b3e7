/*
 * Runs the sound room: a list of music tracks with a pulsing mark on the current one, and
 * previous, play, stop and next buttons beneath it. Update turns pointer hits into a pending
 * action that persists until a decision key carries it out in Decide. MoveMark and PlayCurrent
 * change the track and the music, and Leave stops the music and restores the player's sound
 * settings before handing control back. Init resets the selection on every entry but loads the
 * backdrop, panel boxes and mark only once until Release. Draw also advances the pulse phase.
 */
#include "screens/galleries/sound_room_screen.h"

#include <cmath>

#include "graphics/graphics_context.h"
#include "sound/sound_channels.h"
#include "sound/sound_settings.h"
#include "sound/system_sounds.h"
#include "screens/galleries/gallery_layout.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"

namespace advrun {

namespace layout = gallery_layout;

namespace {

constexpr int kPointerBox = 8;
constexpr char kBackdrop[] = "CONFIG\\SOUNDMODE.png";
constexpr char kOwner[] = "CADV::SOUNDMODE_Init";

// The hit rectangles sit where Draw puts the button sprites, side by side in the panel at (272,
// 528).
constexpr Rect kPreviousHit{272, 528, 304, 592};
constexpr Rect kPlayHit{304, 528, 400, 592};
constexpr Rect kStopHit{400, 528, 496, 592};
constexpr Rect kNextHit{496, 528, 528, 592};

constexpr int kListX = 64, kListY = 270, kListW = 672, kListH = 170;
constexpr int kRowPitch = 17;
constexpr std::uint32_t kListFill = 0x333333, kListBorder = 0xA0A0FF;
constexpr std::uint32_t kButtonFill = 0xDBDBDB, kButtonBorder = 0x6D6D6D;
constexpr std::uint32_t kMarkColour = 0xCC3300;

}  // namespace

SoundRoomScreen::SoundRoomScreen(const Services& services, std::function<void()> leave)
    : services_(services), leave_(std::move(leave)), input_(services.frame, kPointerBox) {}

// Phase 0 gives 96, phase 900 gives 192 and phase 2700 gives 0; with this factor one sine cycle
// lasts 3600 ms, the pulse period.
int SoundRoomScreen::PulseAlpha(int phase) {
  // The game's own factor for pi / 1800.
  return static_cast<int>(96.0 + 96.0 * std::sin(phase * 0.0017453289));
}

void SoundRoomScreen::Init() {
  soundTrack = 0;
  hoveredButton = kNoButton;
  action = kActionNone;
  pulsePhase = 0;
  // The music level is set on every entry, before the already-loaded check.
  services_.channels.SetMusicLevel(services_.settings.bgmLevel);
  if (initialised_) return;
  backdrop_.Load(services_.graphics, {{&services_.packages.system, kBackdrop}}, 800, 600, kOwner);
  boxes_.Init(&services_.systex2);
  mark_.Init(0, 0, 670, 16);
  mark_.SetColor(kMarkColour);
  initialised_ = true;
}

void SoundRoomScreen::Release() {
  backdrop_.Release();
  initialised_ = false;
}

void SoundRoomScreen::Update() {
  if (services_.frame.confirmOpen) {
    input_.ForgetHits();
    return;
  }
  if (input_.Hits(layout::kBackHit)) action = kActionBack;
  // Checked in order, so the later button wins where rectangles touch; with no hit, action and
  // hoveredButton stay as they were.
  const struct {
    Rect rect;
    Button button;
  } buttons[] = {{kPreviousHit, kPrevious}, {kPlayHit, kPlay}, {kStopHit, kStop}, {kNextHit, kNext}};
  for (const auto& b : buttons) {
    if (input_.Hits(b.rect)) {
      action = kActionButton;
      hoveredButton = b.button;
    }
  }
  if (input_.Cancelled()) {
    input_.ForgetHits();
    Leave();
    return;
  }
  if (input_.Decided()) Decide();
}

void SoundRoomScreen::Decide() {
  if (action == kActionBack) {
    Leave();
    return;
  }
  if (action != kActionButton) return;
  // hoveredButton holds this class's Button values, not GalleryParts' indices: stop is 4 and next
  // is 5 here.
  switch (hoveredButton) {
    case kPrevious:
      MoveMark(-1);
      break;
    case kNext:
      MoveMark(1);
      break;
    case kPlay:
      PlayCurrent();
      break;
    case kStop:
      services_.channels.StopMusic(0, false);
      break;
    default:
      break;
  }
}

void SoundRoomScreen::MoveMark(int step) {
  const int count = static_cast<int>(services_.list.tracks.size());
  if (count == 0) return;
  // Wraps both ways: with 5 tracks, track 0 stepped by -1 gives ((-1 % 5) + 5) % 5 = 4, and track
  // 4 stepped by 1 gives 0.
  soundTrack = ((soundTrack + step) % count + count) % count;
  // Only a track that is already playing is replaced; a stopped room stays silent while the mark
  // moves.
  if (services_.channels.music().IsPlaying()) {
    services_.channels.StopMusic(0, false);
    PlayCurrent();
  }
}

void SoundRoomScreen::PlayCurrent() {
  // An out-of-range track, which is any track of an empty list, plays nothing.
  if (soundTrack < 0 || soundTrack >= static_cast<int>(services_.list.tracks.size())) return;
  // A file that cannot be opened is logged by the channel and leaves the room silent.
  services_.channels.PlayMusic(services_.list.tracks[static_cast<std::size_t>(soundTrack)].file);
}

void SoundRoomScreen::Leave() {
  services_.channels.PlaySystemSound(kSystemSoundCancel);
  services_.channels.StopMusic(0, false);
  // The room plays at the music level even with music switched off; the title gets the
  // player's own settings back.
  services_.channels.ApplySettings(SoundSettingsFrom(services_.settings));
  if (leave_) leave_();
}

void SoundRoomScreen::Draw() {
  GraphicsContext& graphics = services_.graphics;
  graphics.UnbindTexture();
  graphics.SetBlendMode(0);
  backdrop_.Draw(graphics, 0, 0, 0);
  boxes_.DrawFramedBox(graphics, kListX, kListY, kListW, kListH, kListFill, kListBorder);
  GalleryParts& parts = services_.parts;
  parts.DrawBack(graphics, action == kActionBack);
  // The button panel spans x 272-528, the four hit rectangles laid side by side.
  boxes_.DrawFramedBox(graphics, 272, 528, 256, 72, kButtonFill, kButtonBorder);
  const bool buttonsLit = action == kActionButton;
  // Drawing uses GalleryParts' button indices, while the lit test compares against this screen's
  // own Button values.
  parts.DrawSoundButton(graphics, GalleryParts::kPrevious, 272, 528,
                        buttonsLit && hoveredButton == kPrevious);
  parts.DrawSoundButton(graphics, GalleryParts::kPlay, 304, 528,
                        buttonsLit && hoveredButton == kPlay);
  parts.DrawSoundButton(graphics, GalleryParts::kStop, 400, 528,
                        buttonsLit && hoveredButton == kStop);
  parts.DrawSoundButton(graphics, GalleryParts::kNext, 496, 528,
                        buttonsLit && hoveredButton == kNext);

  // The phase advances by the frame's elapsed time and wraps at 3600 ms, so the pulse runs at the
  // same speed whatever the frame rate.
  pulsePhase = static_cast<int>((pulsePhase + services_.frame.elapsedMs) % kPulsePeriodMs);
  if (!services_.list.tracks.empty()) {
    graphics.UnbindTexture();
    mark_.SetAlpha(PulseAlpha(pulsePhase));
    mark_.SetBlendMode(0);
    // Row n's mark sits at kListY + 17n, so track 3 is drawn at y 321.
    mark_.Draw(graphics, kListX, static_cast<float>(kListY + kRowPitch * soundTrack), 670, 16);
  }
  CTextFont& font = parts.Font();
  for (std::size_t i = 0; i < services_.list.tracks.size(); ++i) {
    const int top = kListY + kRowPitch * static_cast<int>(i);
    // Each title gets a single-line box 22 pixels high starting at its row's top, taller than the
    // 17-pixel pitch.
    font.DrawText(services_.list.tracks[i].title, Rect{70, top, 422, top + 22},
                  DT_LEFT | DT_TOP | DT_SINGLELINE, 0xFFFFFFFF);
  }
}

}  // namespace advrun
