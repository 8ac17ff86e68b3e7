#pragma once
// CSoundBuffer: a sound effect. The WAV file is loaded whole into a buffer of exactly its length
// and played once or looped; a fade-out runs on a thread of its own in ticks of 33 ms.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/audio_device.h"
#include "platform/audio/pcm_buffer.h"
#include "platform/audio/sync_event.h"
#include "sound/fade_schedule.h"

namespace advrun {

class CSoundBuffer {
 public:
  static constexpr std::uint32_t kHandOverTimeoutMs = 2000;
  // "More than 32 ms" per tick, as the game has always counted it.
  static constexpr std::uint32_t kFadeTickMs = 33;

  CSoundBuffer() = default;
  ~CSoundBuffer();
  CSoundBuffer(const CSoundBuffer&) = delete;
  CSoundBuffer& operator=(const CSoundBuffer&) = delete;

  void Attach(audio::AudioDevice* device) { device_ = device; }

  // Loads a game file ("SOUND\SE\door.wav", resolved below the game folder). The previous sound is
  // dropped first, so a failed load leaves the channel empty. `error` receives the reason.
  bool Load(std::string_view gameName, std::string* error = nullptr);
  // Plays from the start, once or looping. False when nothing is loaded.
  bool Play(bool loop);
  bool Stop();
  // True while the sound is audible (a one-shot effect that has ended is no longer playing).
  bool IsPlaying() const;
  // Volume = percent clamped to 0-98, plus 1; applied at once when playing.
  void SetVolume(int percent);
  // Fade-out types: 0 step 8, 1 step 3, 2 step 1 (percent per tick). Ignored unless playing, or
  // when already fading.
  void StartFade(int type);
  // The script's per-channel level in percent (0-100) of "@se_volume": it scales the volume until
  // the next Load, and a fade-out goes down from it. Applied at once.
  void SetLevel(int percent);
  // The loaded game name, or "".
  const std::string& GetPath() const { return path_; }

  // For tests and diagnostics.
  float volume() const;
  int level() const;
  long attenuation() const;
  bool IsFading() const;
  bool IsLooping() const;

 private:
  void FadeThread();
  void JoinFadeThread();
  long AttenuationLocked() const;

  audio::AudioDevice* device_ = nullptr;
  std::shared_ptr<audio::PcmBuffer> buffer_;
  std::string path_;
  audio::SyncEvent stopped_{audio::SyncEvent::ResetMode::kManual};

  std::atomic<bool> playing_{false};
  std::atomic<bool> fadeThreadRunning_{false};
  std::thread fadeThread_;
  std::unique_ptr<audio::WorkerTimer> timer_;

  mutable std::mutex stateMutex_;
  float volume_ = 99.0f;
  int level_ = 100;
  bool fading_ = false;
  FadeSchedule fade_;
};

}  // namespace advrun
