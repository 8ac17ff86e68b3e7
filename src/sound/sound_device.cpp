#include "sound/sound_device.h"

#include <string>

#include "app/base/log.h"
#include "platform/audio/sdl_audio_device.h"

namespace advrun {

CSoundDevice::~CSoundDevice() { Release(); }

bool CSoundDevice::Create(SoundOutput output, int virtualSampleRate) {
  Release();
  if (output == SoundOutput::kVirtual) {
    auto sink = std::make_unique<audio::VirtualAudioSink>(virtualSampleRate);
    sink_ = sink.get();
    device_ = std::move(sink);
    return true;
  }
  std::string error;
  device_ = audio::SdlAudioDevice::Open(&error);
  if (!device_) {
    LogLine(kLogError, "sound device unavailable, the game runs without sound: " + error);
    return false;
  }
  return true;
}

void CSoundDevice::Release() {
  sink_ = nullptr;
  device_.reset();
}

void CSoundDevice::AdvanceFrame(std::uint32_t elapsedMs) {
  if (sink_ != nullptr) sink_->Advance(elapsedMs);
}

}  // namespace advrun
