#pragma once
// One sound buffer of the mixer: a block of PCM with a play cursor that the mixer advances at the
// buffer's own sample rate, a loop flag, a volume in hundredths of a decibel and events that are
// signalled when the cursor reaches given offsets. Streaming code fills a looping buffer half by
// half on those signals; short sounds are loaded whole and played once or looped.
//
// Every method is safe to call from any thread: the mixer (sound card thread or virtual sink)
// reads the buffer while a worker thread writes the half that is not playing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/pcm_format.h"
#include "platform/audio/sync_event.h"

namespace advrun::audio {

class PcmBuffer {
 public:
  struct Notification {
    std::size_t offset = 0;  // bytes from the start of the buffer
    std::shared_ptr<SyncEvent> event;
  };

  // `bytes` is rounded down to whole sample frames; the buffer starts silent and stopped.
  PcmBuffer(const PcmFormat& format, std::size_t bytes);
  PcmBuffer(const PcmBuffer&) = delete;
  PcmBuffer& operator=(const PcmBuffer&) = delete;

  const PcmFormat& format() const { return format_; }
  std::size_t size() const { return data_.size(); }

  // Copies bytes into [offset, offset + size); false (nothing written) when out of range.
  bool Write(std::size_t offset, const void* bytes, std::size_t size);
  // Silence (0 for 16-bit, 0x80 for 8-bit) over a range or the whole buffer.
  bool FillSilence(std::size_t offset, std::size_t size);
  void FillSilence();

  // Starts playing from the current position. Starting a stopped buffer signals the
  // notifications that sit exactly at that position, as reaching them would.
  void Play(bool loop);
  void Stop();
  bool IsPlaying() const;
  bool IsLooping() const;

  // Moves the play cursor to a byte offset (rounded down to a frame); false beyond the end.
  bool SetCurrentPosition(std::size_t byteOffset);
  std::size_t GetCurrentPosition() const;

  // Attenuation in hundredths of a decibel, clamped to -10000..0.
  void SetVolume(long hundredthsDb);
  long GetVolume() const;

  // Replaces the notification positions; offsets outside the buffer are ignored.
  void SetNotifications(std::vector<Notification> notifications);

  // Mixer side: adds `frames` device frames of this buffer (stereo, at `deviceRate`) to the
  // interleaved accumulator and advances the cursor. Called only by the Mixer.
  void MixInto(float* stereo, std::size_t frames, int deviceRate);

 private:
  template <int kChannels, int kBits>
  void MixFrames(float* stereo, std::size_t frames, std::uint64_t step);
  // The same for a buffer played at the device's own rate from a whole frame: no interpolation,
  // and the notifications are looked at once per run up to the end of the buffer, not per frame.
  template <int kChannels, int kBits>
  void MixFramesAtDeviceRate(float* stereo, std::size_t frames);
  void SignalCrossed(std::size_t fromFrame, std::size_t toFrame, bool wrapped);

  const PcmFormat format_;
  const std::size_t frameCount_;
  std::vector<std::uint8_t> data_;

  mutable std::mutex mutex_;
  std::uint64_t cursor_ = 0;  // frame position, 32.32 fixed point
  bool playing_ = false;
  bool looping_ = false;
  long volume_ = 0;
  float gain_ = 1.0f;
  struct FrameNotification {
    std::size_t frame;
    std::shared_ptr<SyncEvent> event;
  };
  std::vector<FrameNotification> notifications_;
};

}  // namespace advrun::audio
