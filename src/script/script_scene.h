#pragma once
// What the interpreter asks of the story scene (backgrounds, characters, transitions, animation,
// full-screen effects). The commands parse and check their arguments and write the log lines;
// implementations only act. The story waits for a timed operation by asking IsBusy each frame, as
// an engine polls its systems; the scene never writes the interpreter's state. Durations of 0 or
// less, which scripts can write, must complete on the first frame rather than divide by zero.
#include <string_view>

#include "script/load_result.h"

namespace advrun {

enum class ScrollDirection { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };
enum class SlideDirection { kTop, kBottom, kLeft, kRight };
enum class RasterTarget { kBackground, kCharacters, kBoth };
enum class ShakeAxis { kVertical = 0, kHorizontal = 1 };

// Bit set of character slots (bit 0 = "A", bit 1 = "B", bit 2 = "C").
using SlotMask = unsigned;

// The live scene as a text command copies it into SAVEDATA.
struct SceneSnapshot {
  int bgShown = 0;
  int chrFrontBuffer[3] = {};
  int chrAlpha[3][2] = {};
  int chrPosition[3] = {};
  bool chrVisible[3] = {};
  bool animeActive = false;
};

class ScriptScene {
 public:
  virtual ~ScriptScene() = default;

  // Loads `path` (such as "BG\room.png") into the hidden background channel; `channel` tells which.
  virtual LoadResult LoadBackground(std::string_view path) = 0;
  virtual void SwapBackground() = 0;
  virtual void StartBackgroundChange(int duration) = 0;
  virtual void StartBackgroundScroll(ScrollDirection direction, int duration) = 0;
  virtual bool IsBackgroundScrolling() const = 0;
  // Marks a running scroll skippable (the script now waits for it).
  virtual void SyncBackgroundScroll() = 0;
  virtual void StartBackgroundWipe(int duration) = 0;
  virtual void StartRaster(RasterTarget target, int step, int growth, int duration,
                           int phaseSpeed) = 0;

  // Loads `path` (such as "CHR\girl.png") into the hidden buffer of the slot.
  virtual LoadResult LoadCharacter(int slot, std::string_view path) = 0;
  virtual void StartCharacterChange(SlotMask slots, int duration) = 0;
  virtual void StartCharacterSlideIn(int slot, SlideDirection from, int position, int speed) = 0;
  virtual void StartCharacterSlideOut(int slot, SlideDirection to, int speed) = 0;
  virtual void StartCharacterTurn(SlotMask slots, int duration) = 0;
  virtual void StartCharacterMove(int slot, int position, int speed) = 0;
  virtual void SetCharacterPosition(int slot, int position) = 0;
  virtual void SetCharacterVisible(int slot, bool visible) = 0;
  virtual void StartCharacterFade(SlotMask slots, int duration, bool fadeIn) = 0;
  virtual void SwapCharacterBuffers(int slot) = 0;
  virtual void SetCharacterShadow(int slot, bool on) = 0;

  virtual void AnimeInit() = 0;
  virtual void AnimeSet(int frame, int pattern, int waitMs) = 0;
  // Runs the animation; slot "C" takes the standing position of slot "B".
  virtual void AnimeStart() = 0;
  virtual void AnimePause() = 0;
  virtual void AnimePlay() = 0;
  // Stops it; slots "B" and "C", which hold the animation pictures, become invisible.
  virtual void AnimeStop() = 0;
  virtual LoadResult AnimeLoad(int number, std::string_view path) = 0;

  virtual void StartShake(ShakeAxis axis, int duration) = 0;
  // Kinds 0 white in, 1 white out, 2 black in, 3 black out, 4 wipe-3 in, 5 wipe-3 out, 6 page
  // in, 7 page out.
  virtual void StartScreenEffect(int kind, int duration) = 0;

  // A timed operation (change, scroll, wipe, raster, slide, move, turn, fade, shake, screen
  // effect) has not ended yet.
  virtual bool IsBusy() const = 0;
  // A full-screen effect is still running.
  virtual bool IsScreenEffectActive() const = 0;

  virtual SceneSnapshot Snapshot() const = 0;
};

}  // namespace advrun
