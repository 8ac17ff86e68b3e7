#pragma once
// A signalled/unsignalled flag that threads can wait on with a bounded timeout: the hand-over
// primitive between the main thread, the sound worker threads and the mixer. Auto-reset events
// unsignal themselves when a waiter takes them; manual-reset events stay signalled until Reset.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace advrun::audio {

class SyncEvent {
 public:
  enum class ResetMode { kAuto, kManual };

  explicit SyncEvent(ResetMode mode) : mode_(mode) {}
  SyncEvent(const SyncEvent&) = delete;
  SyncEvent& operator=(const SyncEvent&) = delete;

  void Set();
  void Reset();
  // True when the event was (or became) signalled within `timeoutMs`; an auto-reset event is
  // consumed by a successful wait. A timeout of 0 only polls.
  bool Wait(std::uint32_t timeoutMs);
  bool Poll() { return Wait(0); }
  bool IsSet() const;

 private:
  const ResetMode mode_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool signalled_ = false;
};

}  // namespace advrun::audio
