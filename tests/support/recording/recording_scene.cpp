/*
 * Stands in for the scene renderer. Each call is noted as text, while snapshot_ tracks the front
 * background and character buffers, character visibility and positions, and whether an animation
 * runs. Loads flip nothing: they target the hidden buffer and fail only for names in missing. The
 * change, wipe and slide-in calls then swap front and back. Advance counts remainingMs_ down and,
 * once it runs out, finishes a pending scroll and reports the screen effect that ended.
 */
#include "support/recording/recording_scene.h"

namespace advrun {
namespace {

// Formats a call as name(v1,v2,...), with bools arriving as 0 or 1: Join("StartShake", {1, 300})
// gives StartShake(1,300).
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

int RecordingScene::Advance(int elapsedMs) {
  // Nothing is pending, so no effect is reported and the counter is left alone.
  if (remainingMs_ <= 0) return -1;
  remainingMs_ -= elapsedMs;
  // Example: with 100 ms left, Advance(60) leaves 40 and returns -1. A second Advance(60) reaches
  // -20, which is clamped to 0 before the endings below run.
  if (remainingMs_ > 0) return -1;
  remainingMs_ = 0;
  // A scroll flips the shown background only when it finishes, whereas a change or wipe flips it
  // at the start.
  if (scrolling_) {
    scrolling_ = false;
    snapshot_.bgShown = 1 - snapshot_.bgShown;
  }
  // Returns the kind of the screen effect that was running, or -1 if the timed step was something
  // else. Either way the effect is cleared.
  const int ended = screenEffectActive_ ? screenEffectKind_ : -1;
  screenEffectActive_ = false;
  screenEffectKind_ = -1;
  return ended;
}

LoadResult RecordingScene::Load(std::string_view path, int channel) {
  LoadResult result;
  result.channel = channel;
  result.ok = !missing.contains(std::string(path));
  return result;
}

LoadResult RecordingScene::LoadBackground(std::string_view path) {
  Note("LoadBackground(" + std::string(path) + ")");
  // Loads into the background buffer not currently shown, 1 - bgShown.
  return Load(path, 1 - snapshot_.bgShown);
}

void RecordingScene::SwapBackground() {
  Note("SwapBackground()");
  snapshot_.bgShown = 1 - snapshot_.bgShown;
}

void RecordingScene::StartBackgroundChange(int duration) {
  Note(Join("StartBackgroundChange", {duration}));
  snapshot_.bgShown = 1 - snapshot_.bgShown;
  StartTimed(duration);
}

void RecordingScene::StartBackgroundScroll(ScrollDirection direction, int duration) {
  Note(Join("StartBackgroundScroll", {static_cast<int>(direction), duration}));
  scrolling_ = true;
  StartTimed(duration);
}

void RecordingScene::SyncBackgroundScroll() { Note("SyncBackgroundScroll()"); }

void RecordingScene::StartBackgroundWipe(int duration) {
  Note(Join("StartBackgroundWipe", {duration}));
  snapshot_.bgShown = 1 - snapshot_.bgShown;
  StartTimed(duration);
}

void RecordingScene::StartRaster(RasterTarget target, int step, int growth, int duration,
                                 int phaseSpeed) {
  Note(Join("StartRaster", {static_cast<int>(target), step, growth, duration, phaseSpeed}));
  StartTimed(duration);
}

LoadResult RecordingScene::LoadCharacter(int slot, std::string_view path) {
  Note("LoadCharacter(" + std::to_string(slot) + "," + std::string(path) + ")");
  // Loads into the slot's back buffer, so the front image stays until a change or swap.
  return Load(path, 1 - snapshot_.chrFrontBuffer[slot]);
}

void RecordingScene::StartCharacterChange(SlotMask slots, int duration) {
  Note(Join("StartCharacterChange", {slots, duration}));
  for (int slot = 0; slot < 3; ++slot) {
    // Bit n of the mask selects slot n for n from 0 to 2; mask 5, binary 101, flips slots 0 and 2.
    if (slots & (1u << slot)) snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
  }
  StartTimed(duration);
}

void RecordingScene::StartCharacterSlideIn(int slot, SlideDirection from, int position, int speed) {
  Note(Join("StartCharacterSlideIn", {slot, static_cast<int>(from), position, speed}));
  snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
  snapshot_.chrVisible[slot] = true;
  snapshot_.chrPosition[slot] = position;
  // The duration shrinks as speed grows: speed 2 gives 500 / 2 = 250 ms.
  StartTimed(500 / speed);
}

void RecordingScene::StartCharacterSlideOut(int slot, SlideDirection to, int speed) {
  Note(Join("StartCharacterSlideOut", {slot, static_cast<int>(to), speed}));
  snapshot_.chrVisible[slot] = false;
  StartTimed(500 / speed);
}

void RecordingScene::StartCharacterTurn(SlotMask slots, int duration) {
  Note(Join("StartCharacterTurn", {slots, duration}));
  StartTimed(duration);
}

void RecordingScene::StartCharacterMove(int slot, int position, int speed) {
  Note(Join("StartCharacterMove", {slot, position, speed}));
  snapshot_.chrPosition[slot] = position;
  StartTimed(500 / speed);
}

void RecordingScene::SetCharacterPosition(int slot, int position) {
  Note(Join("SetCharacterPosition", {slot, position}));
  snapshot_.chrPosition[slot] = position;
}

void RecordingScene::SetCharacterVisible(int slot, bool visible) {
  Note(Join("SetCharacterVisible", {slot, visible}));
  snapshot_.chrVisible[slot] = visible;
}

void RecordingScene::StartCharacterFade(SlotMask slots, int duration, bool fadeIn) {
  Note(Join("StartCharacterFade", {slots, duration, fadeIn}));
  for (int slot = 0; slot < 3; ++slot) {
    // Visibility is set at the start: each selected slot ends visible after a fade-in and hidden
    // after a fade-out.
    if (slots & (1u << slot)) snapshot_.chrVisible[slot] = fadeIn;
  }
  StartTimed(duration);
}

void RecordingScene::SwapCharacterBuffers(int slot) {
  Note(Join("SwapCharacterBuffers", {slot}));
  snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
}

void RecordingScene::SetCharacterShadow(int slot, bool on) {
  Note(Join("SetCharacterShadow", {slot, on}));
}

void RecordingScene::AnimeInit() { Note("AnimeInit()"); }

void RecordingScene::AnimeSet(int frame, int pattern, int waitMs) {
  Note(Join("AnimeSet", {frame, pattern, waitMs}));
}

void RecordingScene::AnimeStart() {
  Note("AnimeStart()");
  snapshot_.animeActive = true;
}

void RecordingScene::AnimePause() { Note("AnimePause()"); }

void RecordingScene::AnimePlay() { Note("AnimePlay()"); }

void RecordingScene::AnimeStop() {
  Note("AnimeStop()");
  snapshot_.animeActive = false;
}

LoadResult RecordingScene::AnimeLoad(int number, std::string_view path) {
  Note("AnimeLoad(" + std::to_string(number) + "," + std::string(path) + ")");
  // Even numbers load into channel 0 and odd ones into channel 1, while the slot alternates
  // between 1 and 2 every two numbers. So 3 gives channel 1, slot 2, and 4 gives channel 0, slot
  // 1.
  LoadResult result = Load(path, number % 2);
  result.slot = 1 + (number / 2) % 2;
  return result;
}

void RecordingScene::StartShake(ShakeAxis axis, int duration) {
  Note(Join("StartShake", {static_cast<int>(axis), duration}));
  StartTimed(duration);
}

void RecordingScene::StartScreenEffect(int kind, int duration) {
  Note(Join("StartScreenEffect", {kind, duration}));
  screenEffectActive_ = true;
  screenEffectKind_ = kind;
  StartTimed(duration);
}

}  // namespace advrun
