/*
 * Stands in for the real scene by recording each call as text through Record. It mirrors each
 * call's effect on snapshot_: background channel, character buffers, visibility, positions and the
 * animation flag. Timed calls set a countdown through StartTimed. Update spends that countdown in
 * frame time and, when it runs out, ends a scroll and clears sceneBusy and screenEffectActive in
 * the given ScriptState. Loads report the hidden channel or buffer and fail only for paths listed
 * in missing.
 */
#include "script/recording/recording_scene.h"

namespace advrun {
namespace {

// Formats a call as "Name(a,b,...)". Bool arguments print as 0 or 1, so
// Join("SetCharacterVisible", {2, true}) gives "SetCharacterVisible(2,1)".
std::string Join(std::string_view name, std::initializer_list<long long> values) {
  std::string text(name);
  text += '(';
  bool first = true;
  for (long long v : values) {
    if (!first) text += ',';
    text += std::to_string(v);
    first = false;
  }
  return text + ')';
}

}  // namespace

void RecordingScene::Update(int elapsedMs, ScriptState& state) {
  // With nothing running, Update leaves sceneBusy as it is.
  if (remainingMs_ <= 0) return;
  remainingMs_ -= elapsedMs;
  if (remainingMs_ > 0) return;
  // An overshoot is clamped: 16 ms remaining with a 20 ms frame gives -4, which becomes 0.
  remainingMs_ = 0;
  // A scroll flips the shown channel when it ends, whereas change and wipe flip it when they
  // start.
  if (scrolling_) {
    scrolling_ = false;
    snapshot_.bgShown = 1 - snapshot_.bgShown;
  }
  state.sceneBusy = false;
  state.screenEffectActive = false;
}

LoadResult RecordingScene::Load(std::string_view path, int channel) {
  LoadResult result;
  result.channel = channel;
  // Only an exact match in missing fails, and the disk and VRAM times stay 0.
  result.ok = !missing.contains(std::string(path));
  return result;
}

LoadResult RecordingScene::LoadBackground(std::string_view path) {
  Record("LoadBackground(" + std::string(path) + ")");
  // Loads into the channel not shown: with bgShown 0 the result names channel 1.
  return Load(path, 1 - snapshot_.bgShown);
}

void RecordingScene::SwapBackground() {
  Record("SwapBackground()");
  snapshot_.bgShown = 1 - snapshot_.bgShown;
}

void RecordingScene::StartBackgroundChange(int duration) {
  Record(Join("StartBackgroundChange", {duration}));
  snapshot_.bgShown = 1 - snapshot_.bgShown;
  StartTimed(duration);
}

void RecordingScene::StartBackgroundScroll(ScrollDirection direction, int duration) {
  Record(Join("StartBackgroundScroll", {static_cast<int>(direction), duration}));
  scrolling_ = true;
  StartTimed(duration);
}

// Only recorded: the scroll state and timer are unchanged.
void RecordingScene::SyncBackgroundScroll() { Record("SyncBackgroundScroll()"); }

void RecordingScene::StartBackgroundWipe(int duration) {
  Record(Join("StartBackgroundWipe", {duration}));
  snapshot_.bgShown = 1 - snapshot_.bgShown;
  StartTimed(duration);
}

void RecordingScene::StartRaster(RasterTarget target, int step, int growth, int duration,
                                 int phaseSpeed) {
  Record(Join("StartRaster", {static_cast<int>(target), step, growth, duration, phaseSpeed}));
  StartTimed(duration);
}

LoadResult RecordingScene::LoadCharacter(int slot, std::string_view path) {
  Record("LoadCharacter(" + std::to_string(slot) + "," + std::string(path) + ")");
  // Targets the slot's back buffer: with front buffer 0 the result names buffer 1.
  return Load(path, 1 - snapshot_.chrFrontBuffer[slot]);
}

void RecordingScene::StartCharacterChange(SlotMask slots, int duration) {
  Record(Join("StartCharacterChange", {slots, duration}));
  // Bit n of the mask selects slot n for slots 0 to 2, so a mask of 5 flips slots 0 and 2.
  for (int slot = 0; slot < 3; ++slot) {
    if (slots & (1u << slot)) snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
  }
  StartTimed(duration);
}

void RecordingScene::StartCharacterSlideIn(int slot, SlideDirection from, int position, int speed) {
  Record(Join("StartCharacterSlideIn", {slot, static_cast<int>(from), position, speed}));
  snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
  snapshot_.chrVisible[slot] = true;
  snapshot_.chrPosition[slot] = position;
  // Speed divides 500 ms: speed 2 lasts 250 ms, and a speed above 500 gives 0, which StartTimed
  // raises to 1 ms.
  StartTimed(500 / speed);
}

void RecordingScene::StartCharacterSlideOut(int slot, SlideDirection to, int speed) {
  Record(Join("StartCharacterSlideOut", {slot, static_cast<int>(to), speed}));
  snapshot_.chrVisible[slot] = false;
  StartTimed(500 / speed);
}

void RecordingScene::StartCharacterTurn(SlotMask slots, int duration) {
  Record(Join("StartCharacterTurn", {slots, duration}));
  StartTimed(duration);
}

void RecordingScene::StartCharacterMove(int slot, int position, int speed) {
  Record(Join("StartCharacterMove", {slot, position, speed}));
  snapshot_.chrPosition[slot] = position;
  StartTimed(500 / speed);
}

void RecordingScene::SetCharacterPosition(int slot, int position) {
  Record(Join("SetCharacterPosition", {slot, position}));
  snapshot_.chrPosition[slot] = position;
}

void RecordingScene::SetCharacterVisible(int slot, bool visible) {
  Record(Join("SetCharacterVisible", {slot, visible}));
  snapshot_.chrVisible[slot] = visible;
}

void RecordingScene::StartCharacterFade(SlotMask slots, int duration, bool fadeIn) {
  Record(Join("StartCharacterFade", {slots, duration, fadeIn}));
  for (int slot = 0; slot < 3; ++slot) {
    if (slots & (1u << slot)) snapshot_.chrVisible[slot] = fadeIn;
  }
  StartTimed(duration);
}

void RecordingScene::SwapCharacterBuffers(int slot) {
  Record(Join("SwapCharacterBuffers", {slot}));
  snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
}

void RecordingScene::SetCharacterShadow(int slot, bool on) {
  // Recorded only: the snapshot keeps no shadow state.
  Record(Join("SetCharacterShadow", {slot, on}));
}

void RecordingScene::AnimeInit() { Record("AnimeInit()"); }

void RecordingScene::AnimeSet(int frame, int pattern, int waitMs) {
  Record(Join("AnimeSet", {frame, pattern, waitMs}));
}

void RecordingScene::AnimeStart() {
  Record("AnimeStart()");
  snapshot_.animeActive = true;
}

void RecordingScene::AnimePause() { Record("AnimePause()"); }

void RecordingScene::AnimePlay() { Record("AnimePlay()"); }

void RecordingScene::AnimeStop() {
  Record("AnimeStop()");
  snapshot_.animeActive = false;
}

LoadResult RecordingScene::AnimeLoad(int number, std::string_view path) {
  Record("AnimeLoad(" + std::to_string(number) + "," + std::string(path) + ")");
  LoadResult result = Load(path, number % 2);
  // Buffer and slot alternate with the number: 0 gives buffer 0 in slot 1, 1 gives buffer 1 in
  // slot 1, 2 gives buffer 0 in slot 2, 3 gives buffer 1 in slot 2, and 4 starts again.
  result.slot = 1 + (number / 2) % 2;
  return result;
}

void RecordingScene::StartShake(ShakeAxis axis, int duration) {
  Record(Join("StartShake", {static_cast<int>(axis), duration}));
  StartTimed(duration);
}

void RecordingScene::StartScreenEffect(int kind, int duration) {
  Record(Join("StartScreenEffect", {kind, duration}));
  StartTimed(duration);
}

}  // namespace advrun
