/*
 * Implements the event as a mutex-guarded flag with a condition variable; Set wakes every waiter,
 * and Wait clears the flag itself only for auto-reset events.
 */
#include "platform/audio/sync_event.h"

namespace advrun::audio {

void SyncEvent::Set() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    signalled_ = true;
  }
  cv_.notify_all();
}

void SyncEvent::Reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  signalled_ = false;
}

bool SyncEvent::Wait(std::uint32_t timeoutMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // With a zero timeout the flag is read once, without waiting.
  if (!signalled_ && timeoutMs > 0) {
    cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return signalled_; });
  }
  if (!signalled_) return false;
  if (mode_ == ResetMode::kAuto) signalled_ = false;
  return true;
}

bool SyncEvent::IsSet() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return signalled_;
}

}  // namespace advrun::audio
