#pragma once
// Our software mixer: every playing PcmBuffer is resampled to the output rate, scaled by its
// volume and summed into 16-bit stereo with saturation, so overlapping loud sounds clip instead of
// wrapping around.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/pcm_buffer.h"

namespace advrun::audio {

class Mixer {
 public:
  // Larger buffers are refused: no sound of the game comes near this, and a damaged header must not
  // make us allocate gigabytes.
  static constexpr std::size_t kMaxBufferBytes = std::size_t{256} << 20;

  explicit Mixer(int sampleRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // A new silent, stopped buffer that the mixer plays from now on; nullptr when the format is
  // unsupported or the size is 0 or too large.
  std::shared_ptr<PcmBuffer> CreateBuffer(const PcmFormat& format, std::size_t bytes);
  // Removes a buffer from the mix (the caller may keep its pointer; it is simply no longer heard).
  void ReleaseBuffer(const std::shared_ptr<PcmBuffer>& buffer);
  std::size_t BufferCount() const;

  // Produces `frames` frames of interleaved 16-bit stereo and advances every playing buffer.
  void Mix(std::int16_t* out, std::size_t frames);

 private:
  static constexpr std::size_t kChunkFrames = 1024;

  const int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<PcmBuffer>> buffers_;
  std::vector<float> accumulator_;
};

}  // namespace advrun::audio
