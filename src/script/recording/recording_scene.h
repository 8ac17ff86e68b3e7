#pragma once
// A scene that records what it is asked and keeps just enough state to answer: which background
// channel is shown, where the characters stand. Timed operations last their duration in frame
// time (Update), then clear sceneBusy as the real scene does; loads of paths listed as missing
// fail.
#include <set>
#include <string>

#include "script/recording/call_recorder.h"
#include "script/script_scene.h"
#include "script/script_state.h"

namespace advrun {

class RecordingScene : public ScriptScene, public CallRecorder {
 public:
  RecordingScene() : CallRecorder("scene: ") {}

  std::set<std::string> missing;  // paths whose load fails

  // Advances a running timed operation by one frame; at its end clears sceneBusy (and the
  // full-screen effect) in `state`.
  void Update(int elapsedMs, ScriptState& state);
  bool Busy() const { return remainingMs_ > 0 || scrolling_; }

  LoadResult LoadBackground(std::string_view path) override;
  void SwapBackground() override;
  void StartBackgroundChange(int duration) override;
  void StartBackgroundScroll(ScrollDirection direction, int duration) override;
  bool IsBackgroundScrolling() const override { return scrolling_; }
  void SyncBackgroundScroll() override;
  void StartBackgroundWipe(int duration) override;
  void StartRaster(RasterTarget target, int step, int growth, int duration,
                   int phaseSpeed) override;
  LoadResult LoadCharacter(int slot, std::string_view path) override;
  void StartCharacterChange(SlotMask slots, int duration) override;
  void StartCharacterSlideIn(int slot, SlideDirection from, int position, int speed) override;
  void StartCharacterSlideOut(int slot, SlideDirection to, int speed) override;
  void StartCharacterTurn(SlotMask slots, int duration) override;
  void StartCharacterMove(int slot, int position, int speed) override;
  void SetCharacterPosition(int slot, int position) override;
  void SetCharacterVisible(int slot, bool visible) override;
  void StartCharacterFade(SlotMask slots, int duration, bool fadeIn) override;
  void SwapCharacterBuffers(int slot) override;
  void SetCharacterShadow(int slot, bool on) override;
  void AnimeInit() override;
  void AnimeSet(int frame, int pattern, int waitMs) override;
  void AnimeStart() override;
  void AnimePause() override;
  void AnimePlay() override;
  void AnimeStop() override;
  LoadResult AnimeLoad(int number, std::string_view path) override;
  void StartShake(ShakeAxis axis, int duration) override;
  void StartScreenEffect(int kind, int duration) override;
  SceneSnapshot Snapshot() const override { return snapshot_; }

 private:
  void StartTimed(int duration) { remainingMs_ = duration > 0 ? duration : 1; }
  LoadResult Load(std::string_view path, int channel);

  SceneSnapshot snapshot_;
  int remainingMs_ = 0;
  bool scrolling_ = false;
};

}  // namespace advrun
