#pragma once
// Every game timing comes from one clock: real milliseconds in a window, or a fixed step per frame
// in headless runs and tests, so the same input always gives the same frames.
#include <cstdint>

namespace advrun {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed start (wraps like a 32-bit millisecond counter).
  virtual std::uint32_t NowMs() const = 0;
  // Called once per frame by the display object; a fixed clock advances here.
  virtual void OnFrame() {}
  // Lets the thread sleep (real clock) or does nothing (fixed clock).
  virtual void SleepMs(std::uint32_t ms) = 0;
  // Whether time moves only with the frames (headless runs, --frame-ms): work done ahead on
  // other threads must then be waited for, so that a run repeats exactly.
  virtual bool FollowsFrames() const { return false; }
};

class RealClock final : public Clock {
 public:
  RealClock();
  std::uint32_t NowMs() const override;
  void SleepMs(std::uint32_t ms) override;

 private:
  std::uint64_t startNs_;
};

// Advances by `stepMs` on every OnFrame; SleepMs advances nothing.
class FixedStepClock final : public Clock {
 public:
  explicit FixedStepClock(std::uint32_t stepMs, std::uint32_t startMs = 0)
      : stepMs_(stepMs), nowMs_(startMs) {}
  std::uint32_t NowMs() const override { return nowMs_; }
  void OnFrame() override { nowMs_ += stepMs_; }
  void SleepMs(std::uint32_t) override {}
  bool FollowsFrames() const override { return true; }
  void Advance(std::uint32_t ms) { nowMs_ += ms; }
  std::uint32_t StepMs() const { return stepMs_; }

 private:
  std::uint32_t stepMs_;
  std::uint32_t nowMs_;
};

}  // namespace advrun
