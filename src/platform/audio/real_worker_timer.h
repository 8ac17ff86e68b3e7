#pragma once
// Worker timer on the real monotonic clock, for a sound card.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/audio/worker_timer.h"

namespace advrun::audio {

class RealWorkerTimer final : public WorkerTimer {
 public:
  explicit RealWorkerTimer(std::chrono::steady_clock::time_point epoch) : epoch_(epoch) {}
  std::uint64_t NowMs() const override;
  void Sleep(std::uint32_t ms) override;
  void Wake() override;

  // Milliseconds since `epoch` on the monotonic clock.
  static std::uint64_t MsSince(std::chrono::steady_clock::time_point epoch);

 private:
  const std::chrono::steady_clock::time_point epoch_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool woken_ = false;
};

}  // namespace advrun::audio
