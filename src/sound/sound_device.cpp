#include "sound/sound_device.h"

#include <string>

#include "app/base/log.h"
#include "platform/audio/sdl_audio_device.h"

namespace advrun {

CSoundDevice::~CSoundDevice() { Release(); }

bool CSoundDevice::Create(SoundOutput output, int virtualSampleRate) {
  Release();
  if (output == SoundOutput::kSoundCard) {
    std::string error;
    device_ = audio::SdlAudioDevice::Open(&error);
    if (device_) return true;
    // Without a card the game still needs its sound clock: voices end, waits on them return and
    // auto mode turns its pages on time. The virtual sink keeps that clock, fed by the frames.
    LogLine(kLogError, "no sound device can be opened (" + error +
                           "); the game runs silent, its sounds timed by the frame clock");
  }
  auto sink = std::make_unique<audio::VirtualAudioSink>(virtualSampleRate);
  sink_ = sink.get();
  device_ = std::move(sink);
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
