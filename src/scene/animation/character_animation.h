#pragma once
// A frame animation for one character: up to four pictures held in the buffers of slots B and C
// (picture k in slot k / 2 + 1, buffer k mod 2) and a loop of up to 32 steps, each a picture and
// a wait. While it runs, slot A is drawn as usual and the current picture stands in for B and C.
#include <array>
#include <cstdint>

#include "scene/layers/scene_layers.h"

namespace advrun {

class GraphicsContext;

class CharacterAnimation {
 public:
  static constexpr int kSteps = 32;
  static constexpr int kPictures = 4;

  explicit CharacterAnimation(SceneLayers& layers) : layers_(layers) {}

  static int SlotOfPicture(int picture) { return picture / 2 + 1; }
  static int BufferOfPicture(int picture) { return picture % 2; }

  // "@anime_init": slots B and C hidden, all four buffers transparent.
  void Init();
  // False for a step outside 0-31.
  bool SetStep(int step, int picture, int waitMs);
  void Start(std::uint64_t nowMs);
  void Pause() { paused_ = true; }
  void Resume(std::uint64_t nowMs);
  void Stop();

  // Moves to the next step when the current one's wait has passed (once a frame). The table is a
  // loop that ends at the first negative picture (or after step 31).
  void Tick(std::uint64_t frameTimeMs);
  void Draw(GraphicsContext& context) const;

  bool Active() const { return active_; }
  bool Paused() const { return paused_; }
  int StepIndex() const { return step_; }
  int CurrentPicture() const { return table_[static_cast<std::size_t>(step_)].picture; }

 private:
  struct Step {
    int picture = -1;
    int waitMs = 0;
  };

  SceneLayers& layers_;
  std::array<Step, kSteps> table_{};
  bool active_ = false;
  bool paused_ = false;
  int step_ = 0;
  std::uint64_t stepStart_ = 0;
};

}  // namespace advrun
