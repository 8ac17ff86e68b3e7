#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/real_worker_timer.h"

namespace advrun::audio {
namespace {

constexpr int kWantedRate = 44100;
constexpr int kCallbackFrames = 1024;

void FillFromMixer(void* userdata, Uint8* stream, int len) {
  auto* target = static_cast<SdlAudioDevice::CallbackTarget*>(userdata);
  Mixer* mixer = target->mixer.load();
  if (mixer == nullptr || len <= 0) {
    std::memset(stream, 0, static_cast<std::size_t>(len > 0 ? len : 0));
    return;
  }
  const std::size_t frames = static_cast<std::size_t>(len) / (2 * sizeof(std::int16_t));
  mixer->Mix(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  auto target = std::make_unique<CallbackTarget>();
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kCallbackFrames;
  want.callback = FillFromMixer;
  want.userdata = target.get();
  SDL_AudioSpec have{};
  // Only the rate may differ: the mixer resamples every buffer to whatever the card runs at.
  const SDL_AudioDeviceID id =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    // The audio subsystem stays up: quitting it waits for its device-watching thread to wake
    // (a tenth of a second with ALSA), which a silent machine would pay at every start. It is
    // idle, and it ends with the process.
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(id, have.freq, std::move(target)));
  device->target_->mixer.store(&device->mixer());
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::SdlAudioDevice(std::uint32_t deviceId, int sampleRate,
                               std::unique_ptr<CallbackTarget> target)
    : AudioDevice(sampleRate),
      deviceId_(deviceId),
      target_(std::move(target)),
      epoch_(std::chrono::steady_clock::now()) {}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing waits for a running callback, so the mixer is never used after this.
  SDL_CloseAudioDevice(deviceId_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<WorkerTimer> SdlAudioDevice::NewWorkerTimer() {
  return std::make_unique<RealWorkerTimer>(epoch_);
}

std::uint64_t SdlAudioDevice::NowMs() const { return RealWorkerTimer::MsSince(epoch_); }

}  // namespace advrun::audio
