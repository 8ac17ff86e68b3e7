#pragma once
// What the story frame needs from the game around it, as small interfaces the game object wires
// to the shell's input, the scene, the text window and the sound channels. Tests hand in
// recording implementations and drive the frame with fixed frame times.
#include <cstdint>
#include <string_view>

#include "platform/input/game_frame.h"  // TriggerRect and its mouse-only / keyboard-only markers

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
  virtual bool IsTriggered(int kind, const TriggerRect* rect) = 0;
  virtual bool KeyDown(int keyCode) const = 0;
  // The latched press edge; clears it.
  virtual bool KeyPressed(int keyCode) = 0;
  // Drops the mouse presses nobody has asked for yet.
  virtual void ClearPendingClicks() = 0;
};

// Events of the scene's timed effects in one frame.
struct SceneEffectEvents {
  bool screenEffectEnded = false;  // a full-screen effect finished this frame
  bool screenCovered = false;      // ...and it left the screen covered (wipe-3 out, page out)
  bool rasterEnded = false;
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
  // The ending fade: black over the frame at `alpha` (0-255).
  virtual void DrawFade(int alpha) = 0;
  virtual bool IsWindowEffectActive() const = 0;
  // Advances the character animation clock.
  virtual void TickAnimation(std::uint32_t frameTime) { (void)frameTime; }
  // Advances full-screen and raster effects (twice as fast when `fast`).
  virtual SceneEffectEvents UpdateSceneEffects(int elapsedMs, bool fast) {
    (void)elapsedMs;
    (void)fast;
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
  virtual bool VoicesEnabled() const = 0;
  // Quick fade-out (about 42 ms) of one story voice channel (0-7).
  virtual void FadeOutVoice(int channel) = 0;
  // Stops the channel, opens SOUND\VOICE\<name>.ogg in it, logs the result, sets the voice
  // volume and plays it once.
  virtual void PlayVoice(int channel, std::string_view name) = 0;
  virtual void StopCountdownSound() = 0;
  virtual void PlayCountdownTick() = 0;
  virtual void PlayTimeoutSound() = 0;
};

}  // namespace advrun
