#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace advrun::audio {
namespace {

// lrint of a value already clamped to the 16-bit range, without a library call per sample: adding
// 1.5 * 2^23 leaves a float whose last mantissa bit weighs 1, so the addition itself rounds to the
// nearest integer, ties to even (the default rounding lrint uses), and the low mantissa bits then
// hold that integer. The same results as lrint, and a loop the compiler can vectorise.
inline std::int16_t RoundToSample(float clamped) {
  const float shifted = clamped + 12582912.0f;
  std::int32_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  return static_cast<std::int16_t>(bits - 0x4B400000);
}

}  // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate), accumulator_(kChunkFrames * 2) {}

std::shared_ptr<PcmBuffer> Mixer::CreateBuffer(const PcmFormat& format, std::size_t bytes) {
  if (!format.IsSupported() || bytes > kMaxBufferBytes) return nullptr;
  if (bytes < static_cast<std::size_t>(format.BlockAlign())) return nullptr;
  auto buffer = std::make_shared<PcmBuffer>(format, bytes);
  std::lock_guard<std::mutex> lock(mutex_);
  buffers_.push_back(buffer);
  return buffer;
}

void Mixer::ReleaseBuffer(const std::shared_ptr<PcmBuffer>& buffer) {
  if (!buffer) return;
  buffer->Stop();
  std::lock_guard<std::mutex> lock(mutex_);
  buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), buffer), buffers_.end());
}

std::size_t Mixer::BufferCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buffers_.size();
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (frames > 0) {
    const std::size_t chunk = std::min(frames, kChunkFrames);
    std::fill(accumulator_.begin(), accumulator_.begin() + chunk * 2, 0.0f);
    for (const auto& buffer : buffers_) buffer->MixInto(accumulator_.data(), chunk, sampleRate_);
    for (std::size_t i = 0; i < chunk * 2; ++i) {
      // Written as two selections (not std::clamp's nested branches) so they become min/max.
      float v = accumulator_[i];
      v = v < -32768.0f ? -32768.0f : v;
      v = v > 32767.0f ? 32767.0f : v;
      out[i] = RoundToSample(v);
    }
    out += chunk * 2;
    frames -= chunk;
  }
}

}  // namespace advrun::audio
