#pragma once
// The sound card through SDL2: a 16-bit stereo output whose callback pulls from our mixer.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_device.h"

namespace advrun::audio {

class SdlAudioDevice final : public AudioDevice {
 public:
  // Opens the default output. nullptr (and the reason in `error`) when there is no usable device:
  // the game then runs silent.
  static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
  ~SdlAudioDevice() override;

  std::unique_ptr<WorkerTimer> NewWorkerTimer() override;
  std::uint64_t NowMs() const override;
  bool IsVirtual() const override { return false; }

  // The callback's view of the device, set once the mixer exists.
  struct CallbackTarget {
    std::atomic<Mixer*> mixer{nullptr};
  };

 private:
  SdlAudioDevice(std::uint32_t deviceId, int sampleRate, std::unique_ptr<CallbackTarget> target);

  const std::uint32_t deviceId_;
  const std::unique_ptr<CallbackTarget> target_;
  const std::chrono::steady_clock::time_point epoch_;
};

}  // namespace advrun::audio
