#pragma once
// A scene that records what it is asked ("StartBackgroundChange(500)") for the interpreter's tests,
// keeps just enough state to answer (the shown background channel, the characters' buffers,
// positions and visibility) and lasts each timed operation its duration in frame time (Advance).
// Loads of paths listed in `missing` fail; tests may force the full-screen effect flag.
#include <set>
#include <string>
#include <string_view>

#include "script/script_scene.h"
#include "support/recording/call_recorder.h"

namespace advrun {

class RecordingScene : public ScriptScene, public CallRecorder {
 public:
  RecordingScene() : CallRecorder("scene: ") {}

  std::set<std::string> missing;  // paths whose load fails
  void ForceScreenEffect(bool active) { screenEffectActive_ = active; }

  // Advances a running timed operation by one frame. Returns the kind of the full-screen effect
  // that ended in this frame, or -1.
  int Advance(int elapsedMs);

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
  bool IsBusy() const override { return remainingMs_ > 0 || scrolling_; }
  bool IsScreenEffectActive() const override { return screenEffectActive_; }
  SceneSnapshot Snapshot() const override { return snapshot_; }

 private:
  void Note(std::string call) { Record(std::move(call)); }
  // A duration of 0 or less still ends in the frame after it started.
  void StartTimed(int duration) { remainingMs_ = duration > 0 ? duration : 1; }
  LoadResult Load(std::string_view path, int channel);

  SceneSnapshot snapshot_;
  int remainingMs_ = 0;
  bool scrolling_ = false;
  bool screenEffectActive_ = false;
  int screenEffectKind_ = -1;
};

}  // namespace advrun
