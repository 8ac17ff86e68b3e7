/*
 * Plays a WAV sound effect from one mixer buffer holding the whole file, and fades it out on a
 * worker thread. Load parses the file and fills the buffer; Play rewinds and starts it. StartFade
 * launches FadeThread, which ticks a FadeSchedule and stops the buffer once the position passes
 * silence; Stop and JoinFadeThread end that thread by clearing fadeThreadRunning_ and waking the
 * timer. The volume, level, fading flag and schedule are shared with that thread under
 * stateMutex_.
 */
#include "sound/sound_buffer.h"

#include <algorithm>
#include <system_error>

#include "platform/audio/volume.h"
#include "platform/core/fs/game_files.h"
#include "sound/sound_volume.h"
#include "sound/wav_file.h"

namespace advrun {
namespace {

constexpr float kFadeSteps[3] = {8.0f, 3.0f, 1.0f};
constexpr std::uint32_t kPollMs = 8;

}  // namespace

// Stop joins any fade thread before the buffer goes back to the mixer, since that thread writes to
// it.
CSoundBuffer::~CSoundBuffer() {
  Stop();
  if (buffer_ && device_ != nullptr) device_->mixer().ReleaseBuffer(buffer_);
}

bool CSoundBuffer::Load(std::string_view gameName, std::string* error) {
  // Stop comes first so no fade thread still uses the old buffer when it is released; the level
  // returns to 100 even when the load then fails.
  Stop();
  if (buffer_ && device_ != nullptr) device_->mixer().ReleaseBuffer(buffer_);
  buffer_.reset();
  path_.clear();
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    level_ = 100;
  }
  if (device_ == nullptr) {
    if (error) *error = "no sound device";
    return false;
  }
  const auto resolved = fs::ResolveGameFile(gameName);
  if (!resolved) {
    if (error) *error = "file not found";
    return false;
  }
  const auto bytes = fs::ReadWholeFile(*resolved);
  if (!bytes) {
    if (error) *error = "file not readable";
    return false;
  }
  auto sound = ParseWav(*bytes, error);
  if (!sound) return false;
  buffer_ = device_->mixer().CreateBuffer(sound->pcm, sound->data.size());
  if (!buffer_) {
    if (error) *error = "sound buffer not created";
    return false;
  }
  buffer_->Write(0, sound->data.data(), sound->data.size());
  path_ = std::string(gameName);
  return true;
}

bool CSoundBuffer::Play(bool loop) {
  if (!buffer_) return false;
  Stop();
  // The result is true whenever a sound is loaded; the sound only starts when the cursor could be
  // rewound to 0, and then with no fade applied.
  if (buffer_->SetCurrentPosition(0)) {
    buffer_->Stop();
    std::lock_guard<std::mutex> lock(stateMutex_);
    fade_.Reset();
    fading_ = false;
    buffer_->SetVolume(AttenuationLocked());
    buffer_->Play(loop);
    playing_ = true;
  }
  return true;
}

bool CSoundBuffer::Stop() {
  bool fading = false;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    fading = fading_;
    // With the position past silence, a tick that still runs before the thread sees the cleared
    // flag ends the fade instead of raising the level again.
    if (playing_.load() && fading) fade_.JumpTo(100.0f);
  }
  if (playing_.load() && fading && fadeThreadRunning_.load()) {
    fadeThreadRunning_ = false;
    timer_->Wake();
    stopped_.Wait(kHandOverTimeoutMs);
  }
  JoinFadeThread();
  if (buffer_) buffer_->Stop();
  playing_ = false;
  std::lock_guard<std::mutex> lock(stateMutex_);
  fading_ = false;
  return true;
}

bool CSoundBuffer::IsPlaying() const { return playing_.load() && buffer_ && buffer_->IsPlaying(); }

void CSoundBuffer::SetVolume(int percent) {
  std::lock_guard<std::mutex> lock(stateMutex_);
  // For example 50 gives 51, -5 gives 1 and 120 gives 99, so this volume never reaches 100.
  volume_ = static_cast<float>(std::clamp(percent, 0, 98) + 1);
  if (playing_.load() && buffer_) buffer_->SetVolume(AttenuationLocked());
}

void CSoundBuffer::SetLevel(int percent) {
  std::lock_guard<std::mutex> lock(stateMutex_);
  level_ = std::clamp(percent, 0, 100);
  if (buffer_) buffer_->SetVolume(AttenuationLocked());
}

void CSoundBuffer::StartFade(int type) {
  if (type < 0 || type > 2 || !IsPlaying() || device_ == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (fading_) return;
  }
  // A thread left from a completed fade has already cleared fading_ but must still be joined
  // before fadeThread_ is assigned again.
  JoinFadeThread();  // a fade that ended earlier
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    fading_ = true;
    fade_.Set(kFadeSteps[type], kFadeTickMs);
  }
  stopped_.Reset();
  timer_ = device_->NewWorkerTimer();
  fadeThreadRunning_ = true;
  try {
    fadeThread_ = std::thread(&CSoundBuffer::FadeThread, this);
  } catch (const std::system_error&) {
    fadeThreadRunning_ = false;
    timer_.reset();
    std::lock_guard<std::mutex> lock(stateMutex_);
    fading_ = false;
  }
}

void CSoundBuffer::FadeThread() {
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    fade_.StartClock(timer_->NowMs());
  }
  for (;;) {
    if (!fadeThreadRunning_.load()) break;
    const std::uint64_t now = timer_->NowMs();
    std::uint32_t sleepMs = 0;
    {
      std::lock_guard<std::mutex> lock(stateMutex_);
      // Each due tick checks for the end first, then applies the position and advances: with step
      // 8 the ticks apply 0, 8, ... 96, the position reaches 104 and the 14th tick stops the
      // sound, 14 × 33 = 462 ms after the clock started.
      if (fade_.TakeDueTick(now)) {
        // An effect ends on the tick after its position has passed silence.
        if (fade_.Complete()) {
          buffer_->Stop();
          buffer_->SetVolume(audio::kVolumeMin);
          playing_ = false;
          fading_ = false;
          break;
        }
        buffer_->SetVolume(AttenuationLocked());
        fade_.Advance();
      }
      sleepMs = fade_.SleepMs(now, kPollMs);
    }
    timer_->Sleep(sleepMs);
  }
  fadeThreadRunning_ = false;
  timer_->Finish();
  // Signalled on every exit, whether the fade completed or the flag was cleared, so the bounded
  // wait in Stop returns.
  stopped_.Set();
}

void CSoundBuffer::JoinFadeThread() {
  if (fadeThread_.joinable()) {
    if (fadeThreadRunning_.load()) {
      fadeThreadRunning_ = false;
      timer_->Wake();
    }
    fadeThread_.join();
  }
  // The timer is dropped only after the join, because the thread uses it up to its last line.
  timer_.reset();
}

long CSoundBuffer::AttenuationLocked() const {
  return AttenuationFromPercent(volume_, fading_ ? fade_.Position() : 0.0f, level_);
}

float CSoundBuffer::volume() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return volume_;
}

int CSoundBuffer::level() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return level_;
}

long CSoundBuffer::attenuation() const {
  return buffer_ ? buffer_->GetVolume() : audio::kVolumeMin;
}

bool CSoundBuffer::IsFading() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return fading_;
}

bool CSoundBuffer::IsLooping() const { return buffer_ && buffer_->IsLooping(); }

}  // namespace advrun
