#pragma once
// The one sound device of the process: the sound card, or the virtual-time sink of headless runs
// and of machines whose sound card cannot be opened (the game is silent there, but keeps its
// sound timing).
#include <cstdint>
#include <memory>

#include "platform/audio/audio_device.h"
#include "platform/audio/virtual_audio_sink.h"

namespace advrun {

enum class SoundOutput {
  kSoundCard,  // SDL2 output device
  kVirtual,    // virtual-time sink: --headless and tests
};

class CSoundDevice {
 public:
  CSoundDevice() = default;
  ~CSoundDevice();
  CSoundDevice(const CSoundDevice&) = delete;
  CSoundDevice& operator=(const CSoundDevice&) = delete;

  // Releases any previous device and opens a new one. When no sound card can be opened, one log
  // line says so and the virtual-time sink takes its place.
  bool Create(SoundOutput output,
              int virtualSampleRate = audio::VirtualAudioSink::kDefaultSampleRate);
  // Closes the output. Every channel attached to it must be destroyed first: their worker threads
  // use the device until they end.
  void Release();

  bool IsCreated() const { return device_ != nullptr; }
  audio::AudioDevice* device() { return device_.get(); }
  // The sink when the output is virtual, else nullptr.
  audio::VirtualAudioSink* virtualSink() { return sink_; }

  // Called once per frame with the frame's elapsed milliseconds: the virtual sink plays exactly
  // that much sound; a sound card plays by itself and ignores it.
  void AdvanceFrame(std::uint32_t elapsedMs);

 private:
  std::unique_ptr<audio::AudioDevice> device_;
  audio::VirtualAudioSink* sink_ = nullptr;
};

}  // namespace advrun
