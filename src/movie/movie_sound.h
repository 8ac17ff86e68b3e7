#pragma once
// The movie's sound in the mixer: a looping two-second buffer that the game keeps filled a little
// ahead of the play cursor with the decoder's PCM, placed by absolute sample position, so that the
// sound stays where the pictures expect it even after a stall. The play cursor, counted over its
// wraps, is the audio clock that paces the pictures on a sound card.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/pcm_buffer.h"
#include "platform/media/movie_decoder.h"

namespace advrun {

class MovieSound {
 public:
  // How far ahead of the cursor the buffer is kept filled; beyond that, a stretch of silence, so
  // a stall longer than the lead plays silence, never old sound.
  static constexpr int kLeadMs = 500;
  static constexpr int kGuardMs = 500;
  static constexpr int kBufferMs = 2000;

  ~MovieSound() { Release(); }

  // A silent stopped buffer in the decoder's format at the given attenuation (1/100 dB). False
  // when the mixer refuses the format.
  bool Create(audio::AudioDevice& device, int sampleRate, int channels, long attenuation);
  void Release();

  // Starts the buffer from the start of the movie.
  void Start();
  // Reads the cursor (call once per frame, before TopUp); returns the sample frames played since
  // Start.
  std::int64_t UpdatePlayed();
  std::int64_t Played() const { return played_; }
  // Fills the buffer from the decoder up to `untilFrame` (absolute) at most; `wait` lets the
  // decoder catch up first (headless runs).
  void TopUp(media::MovieDecoder& decoder, std::int64_t untilFrame, bool wait);
  int SampleRate() const { return rate_; }

 private:
  void WriteRing(std::int64_t frame, const std::int16_t* samples, std::int64_t frames);

  audio::AudioDevice* device_ = nullptr;
  std::shared_ptr<audio::PcmBuffer> buffer_;
  int rate_ = 0;
  int channels_ = 0;
  std::int64_t ringFrames_ = 0;
  std::int64_t played_ = 0;
  std::int64_t written_ = 0;
  std::size_t lastCursor_ = 0;
  std::uint64_t lastNowMs_ = 0;
  std::vector<std::int16_t> scratch_;
};

// The attenuation of a movie volume percentage: volume = percent clamped to 0-99, plus 1, then
// 2000 x ln(volume / 100) truncated and clamped to -10000..0 (100 is full, 1 about -9210).
long MovieAttenuation(int volumePercent);

}  // namespace advrun
