#pragma once
// How far the scene's timed effects move in one frame. Transitions advance by the frame time,
// twice that at the fast effect speed, and jump to their end at effect speed "none" or while the
// skip key is held; during the ending sequence they advance by the plain frame time whatever the
// settings say. The background wipe's countdown alone always runs on the plain frame time.
#include <cstdint>

namespace advrun {

enum class EffectSpeed { kNormal = 0, kDouble = 1, kNone = 2 };

struct EffectStep {
  int frameMs = 0;          // the frame's own time
  int scaledMs = 0;         // the frame time under the effect-speed rule
  bool jump = false;        // go to the end now
  std::uint64_t nowMs = 0;  // the game clock (slides are timed from their start)
  // The story holds the scene this frame (its overlay has a save or load request pending, a
  // sub-screen open or the menu button pressed): the background cross-fade and scroll stand
  // still, so the picture behind a menu does not change under the player; the rest moves on.
  bool sceneHeld = false;

  // The step for one frame under the effect-speed setting, the skip key and the ending.
  static EffectStep For(int frameMs, EffectSpeed speed, bool skipKey, bool ending,
                        std::uint64_t nowMs) {
    EffectStep step;
    step.frameMs = frameMs;
    step.nowMs = nowMs;
    if (ending) {
      step.scaledMs = frameMs;
      return step;
    }
    step.scaledMs = speed == EffectSpeed::kDouble ? 2 * frameMs : frameMs;
    step.jump = speed == EffectSpeed::kNone || skipKey;
    return step;
  }
};

}  // namespace advrun
