#pragma once
// An audio output: the mixer that feeds it and the time base its worker threads use. Two kinds
// exist: the sound card (SdlAudioDevice) and the virtual-time sink of headless runs and tests
// (VirtualAudioSink).
#include <cstdint>
#include <memory>

#include "platform/audio/mixer.h"
#include "platform/audio/worker_timer.h"

namespace advrun::audio {

class AudioDevice {
 public:
  explicit AudioDevice(int sampleRate) : mixer_(sampleRate) {}
  virtual ~AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Mixer& mixer() { return mixer_; }
  int sampleRate() const { return mixer_.sampleRate(); }

  // A timer for one worker thread, created on the starting thread before the worker runs (the
  // virtual sink counts the worker from that moment on). The device must outlive it.
  virtual std::unique_ptr<WorkerTimer> NewWorkerTimer() = 0;
  // The audio clock in milliseconds (the same base as the worker timers).
  virtual std::uint64_t NowMs() const = 0;
  // True for the virtual-time sink.
  virtual bool IsVirtual() const = 0;

 private:
  Mixer mixer_;
};

}  // namespace advrun::audio
