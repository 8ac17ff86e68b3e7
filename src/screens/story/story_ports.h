#pragma once
// What the story frame needs from the game around it, as small interfaces the story's adapters
// implement over the shell's input, the scene, the text window and the sound channels. Tests drive
// the frame with those same adapters and fixed frame times; only the input is scripted.
#include <cstdint>
#include <string_view>

#include "platform/input/game_frame.h"  // Rect and its mouse-only / keyboard-only markers
#include "scene/transitions/effect_step.h"

namespace advrun {

// The frame facts the shell samples once per frame before the story runs.
struct StoryFrameInput {
  int elapsedMs = 0;
  std::uint32_t frameTime = 0;
  int cursorX = 0;
  int cursorY = 0;
  bool cursorInside = true;
  bool leftClick = false;
  bool rightClick = false;
  bool windowActive = true;
  bool confirmOpen = false;
  bool altEnter = false;  // Alt and Enter held together
};

// Keyboard edges and levels and the common confirm test of every screen.
class StoryControls {
 public:
  virtual ~StoryControls() = default;
  // kind 0 confirm, 1 cancel; rect null for the whole game area.
  virtual bool IsTriggered(int kind, const Rect* rect) = 0;
  virtual bool KeyDown(int keyCode) const = 0;
  // The latched press edge; clears it.
  virtual bool KeyPressed(int keyCode) = 0;
  // Drops the mouse presses nobody has asked for yet.
  virtual void ClearPendingClicks() = 0;
  // Moves the pointer to a frame pixel (the arrow keys of the clickable screen).
  virtual void MovePointer(int x, int y) {
    (void)x;
    (void)y;
  }
};

// Events of the scene's timed effects in one frame.
struct SceneEffectEvents {
  bool screenEffectEnded = false;  // a full-screen effect finished this frame
  bool screenCovered = false;      // ...and it left the screen covered (wipe-3 out, page out)
};

// Drawing and timing of everything the story shows besides the choices.
class StoryView {
 public:
  virtual ~StoryView() = default;
  // Backgrounds, characters and their running transitions.
  virtual void DrawScene(int elapsedMs) = 0;
  // Only the character layers (the choice screen in its second form).
  virtual void DrawCharacters(int elapsedMs) { DrawScene(elapsedMs); }
  virtual void DrawTextWindow(int elapsedMs) = 0;
  // The full-screen effect over everything else, text window included.
  virtual void DrawOverlay() {}
  // The ending fade: black over the frame at `alpha` (0-255).
  virtual void DrawFade(int alpha) = 0;
  // Advances the character animation clock.
  virtual void TickAnimation(std::uint32_t frameTime) { (void)frameTime; }
  // Advances the scene's timed effects by one frame under the effect-speed rule.
  virtual SceneEffectEvents UpdateSceneEffects(const EffectStep& step) {
    (void)step;
    return {};
  }
  // A script movie is playing and has not finished: the story waits.
  virtual bool MovieHoldsStory() { return false; }
  // The story overlay (menu button, save/load request, open sub-screen) holds the input.
  virtual bool OverlayHoldsStory() const { return false; }
  // The ending fade has finished: leave the story (for the title screen).
  virtual void EndStory() = 0;
};

// The sound the story frame plays: voices of the current page and the timed choice's sounds.
class StorySound {
 public:
  virtual ~StorySound() = default;
  // A voice of the page waits to be spoken (the page's first, or the next after a continuation).
  virtual bool VoicePending() const = 0;
  // Speaks the pending voice (not while the skip key is held, and not with voices switched off,
  // though it is passed over all the same) and moves on to the next.
  virtual void PlayPendingVoice(bool skipKeyHeld) = 0;
  // The player continued past a pause or the page end: the next voice of the page may play.
  virtual void ContinueVoice() = 0;
  virtual void StopCountdownSound() = 0;
  virtual void PlayCountdownTick() = 0;
  virtual void PlayTimeoutSound() = 0;
  // One of the seven system sounds (the clickable screen's slots 4-6).
  virtual void PlaySystemSound(int slot) { (void)slot; }
};

}  // namespace advrun
