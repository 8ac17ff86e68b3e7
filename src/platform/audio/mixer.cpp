#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace advrun::audio {
namespace {

// lrint of a value already clamped to the 16-bit range, without a library call per sample: adding
// 1.5 * 2^23 leaves a float whose last mantissa bit weighs 1, so the addition itself rounds to the
// nearest integer, ties to even (the default rounding lrint uses), and the low mantissa bits then
// hold that integer. The same results as lrint.
inline std::int16_t RoundToSample(float clamped) {
  const float shifted = clamped + 12582912.0f;
  std::int32_t bits;
  std::memcpy(&bits, &shifted, sizeof bits);
  return static_cast<std::int16_t>(bits - 0x4B400000);
}

// The accumulated samples clamped to the 16-bit range and rounded, ties to even. The compiler
// keeps the clamp as branches, so on x86 eight samples go at a time: the conversion rounds as
// RoundToSample does (the default rounding mode) and the pack cannot overflow after the clamp.
void StoreSamples(const float* accumulated, std::int16_t* out, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128 low = _mm_set1_ps(-32768.0f);
  const __m128 high = _mm_set1_ps(32767.0f);
  for (; i + 8 <= count; i += 8) {
    const __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(accumulated + i), low), high);
    const __m128 b = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(accumulated + i + 4), low), high);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                     _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b)));
  }
#endif
  for (; i < count; ++i) {
    // Written as two selections (not std::clamp's nested branches).
    float v = accumulated[i];
    v = v < -32768.0f ? -32768.0f : v;
    v = v > 32767.0f ? 32767.0f : v;
    out[i] = RoundToSample(v);
  }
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
    StoreSamples(accumulator_.data(), out, chunk * 2);
    out += chunk * 2;
    frames -= chunk;
  }
}

}  // namespace advrun::audio
