#pragma once
// The time base of the sound worker threads (streaming and fades). With a sound card it is the real
// clock; in headless runs and tests it is the virtual time of the audio sink, so fades and refills
// happen at exactly the same audio moments on every run.
#include <cstdint>

namespace advrun::audio {

class WorkerTimer {
 public:
  virtual ~WorkerTimer() = default;
  // Milliseconds on the device's audio clock.
  virtual std::uint64_t NowMs() const = 0;
  // Called by the worker: sleeps `ms` milliseconds of audio time, or less when woken.
  virtual void Sleep(std::uint32_t ms) = 0;
  // Called by another thread: ends the worker's current sleep at once (or its next one, when it is
  // not sleeping now), so that a stop or a new fade is handled without waiting for a poll.
  virtual void Wake() = 0;
  // Called by the worker as its last act: the clock stops counting it (the virtual sink no longer
  // waits for it). The timer stays valid, so other threads may still call Wake on it.
  virtual void Finish() {}
};

}  // namespace advrun::audio
