#pragma once
// The fade-out of a sound, shared by the streams and the effect buffers: a position that moves
// from 0 (full volume) past 99 (silent) by a fixed step every tick. Ticks keep their own schedule
// (each is due one interval after the previous one, not after the thread last woke), so a fade
// lasts exactly its ticks times the interval however the worker thread happens to be woken.
// Not synchronised: the owner guards it with its own lock.
#include <algorithm>
#include <cstdint>

namespace advrun {

class FadeSchedule {
 public:
  static constexpr float kSilent = 99.0f;  // a position above this is the end of the fade

  // A new fade from full volume: `step` percent every `intervalMs`.
  void Set(float step, std::uint32_t intervalMs) {
    position_ = 0.0f;
    step_ = step;
    intervalMs_ = intervalMs;
  }
  // The tick clock starts at `nowMs`: the first tick is due one interval later.
  void StartClock(std::uint64_t nowMs) { lastTickMs_ = nowMs; }
  // Whether a tick is due at `nowMs`; takes it when it is.
  bool TakeDueTick(std::uint64_t nowMs) {
    if (nowMs < lastTickMs_ + intervalMs_) return false;
    lastTickMs_ += intervalMs_;
    return true;
  }
  // How long a worker may sleep before the next tick is due: 1 to `maxMs` milliseconds.
  std::uint32_t SleepMs(std::uint64_t nowMs, std::uint32_t maxMs) const {
    const std::uint64_t next = lastTickMs_ + intervalMs_;
    return static_cast<std::uint32_t>(std::clamp<std::uint64_t>(next > nowMs ? next - nowMs : 1, 1,
                                                                maxMs));
  }

  void Advance() { position_ += step_; }
  bool Complete() const { return position_ > kSilent; }
  float Position() const { return position_; }
  // Stop requests jump ahead: the next tick (or the one after) ends the fade.
  void JumpTo(float position) { position_ = position; }
  void SetStep(float step) { step_ = step; }
  void Reset() { position_ = 0.0f; }

 private:
  float position_ = 0.0f;
  float step_ = 0.0f;
  std::uint32_t intervalMs_ = 33;
  std::uint64_t lastTickMs_ = 0;
};

}  // namespace advrun
