/*
 * Keeps a SceneSnapshot of where each scene request would leave the background, the characters and
 * the animation, drawing nothing and logging every call through Note. Timed requests hand their
 * duration to StartTimed. Advance counts remainingMs_ down by the frame time; when it runs out,
 * Advance completes a pending scroll and reports which screen effect ended. Loads check only that
 * the picture exists, and only when a checker is set, then report the buffer the load would fill.
 */
#include "screens/story/pending_scene.h"

#include "app/base/log.h"

namespace advrun {
namespace {

// Formats a call for the log: Join("StartShake", {1, 500}) gives "StartShake(1,500)", and bools
// print as 0 or 1.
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

void PendingScene::Note(std::string call) { LogLine(kLogDetail, "scene: " + call); }

int PendingScene::Advance(int elapsedMs) {
  // A return of -1 means nothing ended this frame, whether the scene is idle or time still
  // remains.
  if (remainingMs_ <= 0) return -1;
  remainingMs_ -= elapsedMs;
  if (remainingMs_ > 0) return -1;
  // An overshoot is dropped: with 100 ms left, a 150 ms frame ends at 0, not -50.
  remainingMs_ = 0;
  if (scrolling_) {
    scrolling_ = false;
    // A scroll shows its new screen only when it ends, whereas a change or a wipe flips bgShown at
    // the start.
    snapshot_.bgShown = 1 - snapshot_.bgShown;
  }
  const int ended = screenEffectActive_ ? screenEffectKind_ : -1;
  screenEffectActive_ = false;
  screenEffectKind_ = -1;
  return ended;
}

LoadResult PendingScene::Load(std::string_view path, int channel) {
  LoadResult result;
  result.channel = channel;
  // Without pictureExists_, every load counts as found.
  result.ok = !pictureExists_ || pictureExists_(path);
  return result;
}

LoadResult PendingScene::LoadBackground(std::string_view path) {
  Note("LoadBackground(" + std::string(path) + ")");
  // The load goes to the screen that is not shown, so it stays hidden until a swap, change, wipe
  // or scroll flips bgShown.
  return Load(path, 1 - snapshot_.bgShown);
}

void PendingScene::SwapBackground() {
  Note("SwapBackground()");
  snapshot_.bgShown = 1 - snapshot_.bgShown;
}

void PendingScene::StartBackgroundChange(int duration) {
  Note(Join("StartBackgroundChange", {duration}));
  snapshot_.bgShown = 1 - snapshot_.bgShown;
  StartTimed(duration);
}

void PendingScene::StartBackgroundScroll(ScrollDirection direction, int duration) {
  Note(Join("StartBackgroundScroll", {static_cast<int>(direction), duration}));
  scrolling_ = true;
  StartTimed(duration);
}

void PendingScene::SyncBackgroundScroll() { Note("SyncBackgroundScroll()"); }

void PendingScene::StartBackgroundWipe(int duration) {
  Note(Join("StartBackgroundWipe", {duration}));
  snapshot_.bgShown = 1 - snapshot_.bgShown;
  StartTimed(duration);
}

void PendingScene::StartRaster(RasterTarget target, int step, int growth, int duration,
                                 int phaseSpeed) {
  Note(Join("StartRaster", {static_cast<int>(target), step, growth, duration, phaseSpeed}));
  StartTimed(duration);
}

LoadResult PendingScene::LoadCharacter(int slot, std::string_view path) {
  Note("LoadCharacter(" + std::to_string(slot) + "," + std::string(path) + ")");
  return Load(path, 1 - snapshot_.chrFrontBuffer[slot]);
}

void PendingScene::StartCharacterChange(SlotMask slots, int duration) {
  Note(Join("StartCharacterChange", {slots, duration}));
  for (int slot = 0; slot < 3; ++slot) {
    // Bits 0 to 2 of the mask select slots 0 to 2, and higher bits are ignored.
    if (slots & (1u << slot)) snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
  }
  StartTimed(duration);
}

void PendingScene::StartCharacterSlideIn(int slot, SlideDirection from, int position, int speed) {
  Note(Join("StartCharacterSlideIn", {slot, static_cast<int>(from), position, speed}));
  snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
  snapshot_.chrVisible[slot] = true;
  snapshot_.chrPosition[slot] = position;
  // Slides and moves last 500 / speed ms, for example 250 ms at speed 2.
  StartTimed(500 / speed);
}

void PendingScene::StartCharacterSlideOut(int slot, SlideDirection to, int speed) {
  Note(Join("StartCharacterSlideOut", {slot, static_cast<int>(to), speed}));
  snapshot_.chrVisible[slot] = false;
  StartTimed(500 / speed);
}

void PendingScene::StartCharacterTurn(SlotMask slots, int duration) {
  Note(Join("StartCharacterTurn", {slots, duration}));
  StartTimed(duration);
}

void PendingScene::StartCharacterMove(int slot, int position, int speed) {
  Note(Join("StartCharacterMove", {slot, position, speed}));
  snapshot_.chrPosition[slot] = position;
  StartTimed(500 / speed);
}

void PendingScene::SetCharacterPosition(int slot, int position) {
  Note(Join("SetCharacterPosition", {slot, position}));
  snapshot_.chrPosition[slot] = position;
}

void PendingScene::SetCharacterVisible(int slot, bool visible) {
  Note(Join("SetCharacterVisible", {slot, visible}));
  snapshot_.chrVisible[slot] = visible;
}

void PendingScene::StartCharacterFade(SlotMask slots, int duration, bool fadeIn) {
  Note(Join("StartCharacterFade", {slots, duration, fadeIn}));
  for (int slot = 0; slot < 3; ++slot) {
    if (slots & (1u << slot)) snapshot_.chrVisible[slot] = fadeIn;
  }
  StartTimed(duration);
}

void PendingScene::SwapCharacterBuffers(int slot) {
  Note(Join("SwapCharacterBuffers", {slot}));
  snapshot_.chrFrontBuffer[slot] = 1 - snapshot_.chrFrontBuffer[slot];
}

void PendingScene::SetCharacterShadow(int slot, bool on) {
  Note(Join("SetCharacterShadow", {slot, on}));
}

void PendingScene::AnimeInit() { Note("AnimeInit()"); }

void PendingScene::AnimeSet(int frame, int pattern, int waitMs) {
  Note(Join("AnimeSet", {frame, pattern, waitMs}));
}

void PendingScene::AnimeStart() {
  Note("AnimeStart()");
  snapshot_.animeActive = true;
}

void PendingScene::AnimePause() { Note("AnimePause()"); }

void PendingScene::AnimePlay() { Note("AnimePlay()"); }

void PendingScene::AnimeStop() {
  Note("AnimeStop()");
  snapshot_.animeActive = false;
}

LoadResult PendingScene::AnimeLoad(int number, std::string_view path) {
  Note("AnimeLoad(" + std::to_string(number) + "," + std::string(path) + ")");
  // Even numbers go to buffer 0 and odd numbers to buffer 1, and each pair alternates between
  // slots 1 and 2. For example, number 3 gives buffer 1 and slot 2, while number 5 gives buffer 1
  // and slot 1.
  LoadResult result = Load(path, number % 2);
  result.slot = 1 + (number / 2) % 2;
  return result;
}

void PendingScene::StartShake(ShakeAxis axis, int duration) {
  Note(Join("StartShake", {static_cast<int>(axis), duration}));
  StartTimed(duration);
}

void PendingScene::StartScreenEffect(int kind, int duration) {
  Note(Join("StartScreenEffect", {kind, duration}));
  // The kind is kept so that Advance can report it when the timer runs out.
  screenEffectActive_ = true;
  screenEffectKind_ = kind;
  StartTimed(duration);
}

}  // namespace advrun
