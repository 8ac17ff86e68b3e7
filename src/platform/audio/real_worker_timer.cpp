/*
 * Real-clock timer for sound workers: NowMs counts from the device's epoch, Sleep waits up to the
 * asked time on a condition variable, and Wake ends the current or next sleep early.
 */
#include "platform/audio/real_worker_timer.h"

namespace advrun::audio {

std::uint64_t RealWorkerTimer::MsSince(std::chrono::steady_clock::time_point epoch) {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - epoch)
                                        .count());
}

std::uint64_t RealWorkerTimer::NowMs() const { return MsSince(epoch_); }

void RealWorkerTimer::Sleep(std::uint32_t ms) {
  std::unique_lock<std::mutex> lock(mutex_);
  cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return woken_; });
  // Cleared after every sleep, so one Wake ends only one sleep, even one made before this Sleep
  // began.
  woken_ = false;
}

void RealWorkerTimer::Wake() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
  }
  cv_.notify_all();
}

}  // namespace advrun::audio
