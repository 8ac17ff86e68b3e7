#pragma once
// COggStream: music and voices. An Ogg Vorbis file is decoded on a thread of its own into a
// looping two-second buffer: each time the play cursor enters one half, the thread refills the
// other. The same thread runs the fade-outs and applies volume changes, so the main thread only
// sets requests and never touches the buffer or the decoder while the thread runs.
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/pcm_buffer.h"
#include "platform/audio/sync_event.h"
#include "sound/fade_schedule.h"

namespace advrun {

class COggStream {
 public:
  static constexpr int kOpenOk = 0;
  static constexpr int kOpenUnreadable = -1;  // file missing, not Ogg Vorbis, or refused
  static constexpr int kOpenNoBuffer = -2;    // no device, or a format the mixer cannot play
  static constexpr std::uint32_t kHandOverTimeoutMs = 2000;

  COggStream();
  ~COggStream();
  COggStream(const COggStream&) = delete;
  COggStream& operator=(const COggStream&) = delete;

  // Binds the stream to a device (volume 99). -1 for a null device, else 0.
  int Attach(audio::AudioDevice* device);

  // Opens a game file ("SOUND\BGM\title.ogg": resolved below the game folder, case-insensitive) and
  // prepares a silent buffer in its format. Refused (-1) while a file is open and playing.
  int Open(std::string_view gameName);
  // Starts the streaming thread. False while fading, while already playing or with no file open.
  bool Play(bool loop);
  // Ends playback: the stream fades out over one tick and the call waits (bounded) for the end.
  void Stop();
  // Fade-out types: 0 step 5 every 33 ms, 1 step 2 every 33 ms, 2 step 1 every 33 ms, 3 step 15
  // every 6 ms; the stream ends when the fade is complete. Ignored while fading or not streaming.
  void StartFade(int type);
  // Volume = percent + 1 for 0-99 (negative counts as 0), 100 from 100 up; applied by the thread
  // within 8 ms.
  void SetVolume(int percent);

  // Set by Play, cleared by Stop, Open and the end of a fade; a non-looping stream that ran to its
  // end keeps it until Stop or the next Open.
  bool IsPlaying() const { return playing_.load(); }
  // The file name part of the opened name (after the last backslash), or "".
  const std::string& GetTitle() const { return title_; }

  // For tests and diagnostics.
  float volume() const;
  long attenuation() const;
  bool IsFading() const;
  bool IsThreadRunning() const { return threadAlive_.load(); }
  bool IsFileOpen() const { return fileOpen_.load(); }

 private:
  struct FadeParameters {
    float step;
    std::uint32_t intervalMs;
  };
  enum class EndKind { kNaturalEnd, kFadeEnd };

  void StreamThread();
  // Decodes the next half into the buffer. Sets `endHalf` when a non-looping stream ended in it.
  void RefillHalf(int half, std::vector<std::uint8_t>& staging, std::size_t& carried, int& endHalf,
                  bool& endPassed, int& link);
  // Runs a fade tick or a pending volume change. True when the fade has ended the stream.
  bool ServiceFadeAndVolume(std::uint32_t& sleepMs);
  // How long the play cursor takes to reach the next half boundary, where the next refill is due.
  std::uint32_t MsUntilNextHalf() const;
  void ApplyVolumeLocked();
  void EndStream(EndKind kind);
  void CloseDecoder();
  void ReleaseBuffer();
  void JoinThread();

  audio::AudioDevice* device_ = nullptr;
  std::shared_ptr<audio::PcmBuffer> buffer_;  // owned by the thread while it runs
  std::shared_ptr<audio::SyncEvent> spareEvent_;
  std::shared_ptr<audio::SyncEvent> firstHalfEvent_;
  std::shared_ptr<audio::SyncEvent> secondHalfEvent_;
  audio::SyncEvent threadStarted_{audio::SyncEvent::ResetMode::kManual};
  audio::SyncEvent stopped_{audio::SyncEvent::ResetMode::kManual};

  OggVorbis_File vorbis_{};  // owned by the thread while it runs
  std::string path_;
  std::string title_;
  audio::PcmFormat format_;

  std::atomic<bool> fileOpen_{false};
  std::atomic<bool> playing_{false};
  std::atomic<bool> loop_{false};
  std::atomic<bool> threadAlive_{false};
  std::thread thread_;
  std::unique_ptr<audio::WorkerTimer> timer_;

  // Requests from the main thread and the state the thread applies, under one lock.
  mutable std::mutex controlMutex_;
  float volume_ = 100.0f;
  long attenuation_ = 0;
  bool fading_ = false;
  bool fadeStartPending_ = false;
  bool stopRequested_ = false;
  bool volumeDirty_ = false;
  FadeSchedule fade_;
};

}  // namespace advrun
