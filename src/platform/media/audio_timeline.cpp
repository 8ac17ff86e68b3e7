/*
 * Keeps decoded sound as one deque of interleaved samples spanning absolute frames start_ to end_,
 * with readFrom_ as the lowest frame a reader may still ask for. Append grows the end; DropBefore
 * and Read trim the front.
 */
#include "platform/media/audio_timeline.h"

#include <algorithm>

namespace advrun::media {

void AudioTimeline::Append(std::int64_t startFrame, const std::int16_t* samples,
                           std::size_t frames) {
  if (!started_) {
    started_ = true;
    // Only the first block's position is used, clamped at 0; later blocks go on at end_.
    start_ = end_ = std::max<std::int64_t>(startFrame, 0);
  }
  const std::size_t values = frames * static_cast<std::size_t>(channels_);
  // Whatever was already read past is not kept.
  std::size_t skip = 0;
  // Example: end_ 100, readFrom_ 120 and 50 frames. The first 20 frames are skipped, and with
  // nothing held start_ becomes 120, so the deque still begins at start_.
  if (readFrom_ > end_) {
    skip = static_cast<std::size_t>(std::min<std::int64_t>(readFrom_ - end_, frames));
    if (samples_.empty()) start_ = end_ + static_cast<std::int64_t>(skip);
  }
  samples_.insert(samples_.end(), samples + skip * channels_, samples + values);
  end_ += static_cast<std::int64_t>(frames);
}

void AudioTimeline::DropBefore(std::int64_t first) {
  readFrom_ = std::max(readFrom_, first);
  if (first > start_ && !samples_.empty()) {
    const std::int64_t drop = std::min<std::int64_t>(first - start_, end_ - start_);
    samples_.erase(samples_.begin(), samples_.begin() + drop * channels_);
    start_ += drop;
  }
  // With nothing held, start_ moves up but never past end_.
  if (samples_.empty()) start_ = std::max(start_, std::min(first, end_));
}

std::size_t AudioTimeline::Read(std::int64_t first, std::size_t count, std::int16_t* out) {
  DropBefore(first);
  std::fill(out, out + count * static_cast<std::size_t>(channels_), std::int16_t{0});
  if (!started_) return 0;
  std::size_t final = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t frame = first + static_cast<std::int64_t>(i);
    if (frame >= end_) break;
    if (frame >= start_) {
      const std::size_t at = static_cast<std::size_t>(frame - start_) * channels_;
      for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = samples_[at + c];
    }
    // Frames before start_ stay silent but still count, so the result is how far from `first` the
    // timeline reaches, capped at count.
    ++final;
  }
  return final;
}

}  // namespace advrun::media
