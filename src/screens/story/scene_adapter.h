/*
 * Lets the script interpreter drive a StoryScene through the ScriptScene interface. Most calls
 * forward one to one to scene_ or to its Animation(), and the rest map their arguments first. The
 * adapter holds only references, to the scene and to the GameFrame, so both must outlive it. Each
 * call reads the frame's mode and time as they are at that moment.
 */
#pragma once
// The interpreter's scene port on the story scene: script slots, directions and kinds become the
// scene's, loads report which screen or buffer they filled and how long they took.
#include "platform/input/game_frame.h"
#include "scene/story_scene.h"
#include "script/script_scene.h"

namespace advrun {

// Keeps no state of its own: every answer, including IsBusy and Snapshot, comes from scene_ at
// call time.
class SceneAdapter final : public ScriptScene {
 public:
  // The frame tells whether the game is in story mode (the background cache) and the frame time
  // the animation is timed by.
  SceneAdapter(StoryScene& scene, const GameFrame& frame) : scene_(scene), frame_(frame) {}

  LoadResult LoadBackground(std::string_view path) override;
  void SwapBackground() override { scene_.SwapBackground(); }
  void StartBackgroundChange(int duration) override { scene_.StartBackgroundChange(duration); }
  void StartBackgroundScroll(ScrollDirection direction, int duration) override;
  bool IsBackgroundScrolling() const override { return scene_.IsBackgroundScrolling(); }
  void SyncBackgroundScroll() override { scene_.SyncBackgroundScroll(); }
  void StartBackgroundWipe(int duration) override { scene_.StartBackgroundWipe(duration); }
  void StartRaster(RasterTarget target, int step, int growth, int duration,
                   int phaseSpeed) override;

  LoadResult LoadCharacter(int slot, std::string_view path) override;
  // Slot masks pass through unchanged, and the scene decides which bits it reads.
  void StartCharacterChange(SlotMask slots, int duration) override {
    scene_.StartCharacterChange(slots, duration);
  }
  void StartCharacterSlideIn(int slot, SlideDirection from, int position, int speed) override;
  void StartCharacterSlideOut(int slot, SlideDirection to, int speed) override;
  void StartCharacterTurn(SlotMask slots, int duration) override {
    scene_.StartCharacterTurn(slots, duration);
  }
  void StartCharacterMove(int slot, int position, int speed) override {
    scene_.StartCharacterMove(slot, position, speed);
  }
  // Slots and positions are not checked here; the scene receives them as given.
  void SetCharacterPosition(int slot, int position) override {
    scene_.SetCharacterPosition(slot, position);
  }
  void SetCharacterVisible(int slot, bool visible) override {
    scene_.SetCharacterVisible(slot, visible);
  }
  void StartCharacterFade(SlotMask slots, int duration, bool fadeIn) override {
    scene_.StartCharacterFade(slots, duration, fadeIn);
  }
  void SwapCharacterBuffers(int slot) override { scene_.SwapCharacterBuffers(slot); }
  void SetCharacterShadow(int slot, bool on) override { scene_.SetCharacterShadow(slot, on); }

  void AnimeInit() override { scene_.Animation().Init(); }
  void AnimeSet(int frame, int pattern, int waitMs) override {
    scene_.Animation().SetStep(frame, pattern, waitMs);
  }
  // Start and Resume take frame_.frameTime as read at the call, so the animation is timed from the
  // current frame.
  void AnimeStart() override { scene_.Animation().Start(frame_.frameTime); }
  void AnimePause() override { scene_.Animation().Pause(); }
  void AnimePlay() override { scene_.Animation().Resume(frame_.frameTime); }
  void AnimeStop() override { scene_.Animation().Stop(); }
  // Asks CharacterAnimation which buffer and slot each picture number uses.
  LoadResult AnimeLoad(int number, std::string_view path) override;

  void StartShake(ShakeAxis axis, int duration) override;
  void StartScreenEffect(int kind, int duration) override;

  bool IsBusy() const override { return scene_.IsBusy(); }
  bool IsScreenEffectActive() const override { return scene_.IsScreenEffectActive(); }
  SceneSnapshot Snapshot() const override;

 private:
  // Builds the LoadResult shared by the three load calls, adding the scene's load timings.
  LoadResult Timed(bool ok, int channel) const;

  StoryScene& scene_;
  const GameFrame& frame_;
};

}  // namespace advrun
