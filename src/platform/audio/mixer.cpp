#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace advrun::audio {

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
      const float v = std::clamp(accumulator_[i], -32768.0f, 32767.0f);
      out[i] = static_cast<std::int16_t>(std::lrint(v));
    }
    out += chunk * 2;
    frames -= chunk;
  }
}

}  // namespace advrun::audio
