#pragma once
// The audio output of headless runs and tests: no sound card, a virtual clock instead. Advance(ms)
// mixes exactly that many milliseconds of samples, and the sound worker threads sleep on this
// clock: the sink stops at every moment a worker asked to wake up, lets the worker run until it
// sleeps again, and only then mixes on. A headless run therefore hears the same samples, and its
// streams refill and fade at the same audio moments, on every run and every machine.
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_device.h"

namespace advrun::audio {

class VirtualAudioSink final : public AudioDevice {
 public:
  static constexpr int kDefaultSampleRate = 44100;
  // How long Advance waits, in real time, for a worker that does not go back to sleep before it
  // mixes on without it; bounded like every hand-over in the sound code.
  static constexpr std::uint32_t kSettleTimeoutMs = 2000;

  explicit VirtualAudioSink(int sampleRate = kDefaultSampleRate);
  ~VirtualAudioSink() override;

  // Plays `ms` milliseconds: mixes that many frames (counted from the start of the clock, so
  // rounding never drifts) and runs the workers at their wake-up times in between.
  void Advance(std::uint32_t ms);

  std::unique_ptr<WorkerTimer> NewWorkerTimer() override;
  std::uint64_t NowMs() const override;
  bool IsVirtual() const override { return true; }

  // Keeps every mixed frame (interleaved stereo) for inspection.
  void SetCapture(bool capture);
  std::vector<std::int16_t> TakeCaptured();
  std::uint64_t FramesMixed() const;
  // Workers that currently count for the clock (for tests: a finished stream leaves).
  std::size_t WorkerCount() const;
  // How often Advance gave up waiting for a worker (0 in a healthy run).
  std::uint64_t SettleTimeouts() const;

 private:
  class Timer;
  struct Participant {
    std::uint64_t wakeAtMs = 0;
    bool sleeping = false;
    bool wakeRequested = false;
    bool finished = false;
  };

  bool AllSleeping() const;
  std::uint64_t FrameAt(std::uint64_t ms) const;
  void MixFrames(std::uint64_t frames);

  mutable std::mutex mutex_;
  std::condition_variable workersCv_;
  std::condition_variable advanceCv_;
  std::list<Participant> participants_;  // a list keeps each participant's address stable
  std::uint64_t nowMs_ = 0;
  std::uint64_t settleTimeouts_ = 0;

  mutable std::mutex captureMutex_;
  bool capture_ = false;
  std::vector<std::int16_t> captured_;
  std::uint64_t framesMixed_ = 0;
  std::vector<std::int16_t> scratch_;
};

}  // namespace advrun::audio
