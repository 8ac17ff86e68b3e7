#pragma once
// The decoded sound of a movie on an absolute timeline of sample frames: the worker appends
// blocks, the reader takes ranges by position and everything before the range is dropped. Gaps
// (sound that starts late) read as silence. Not thread-safe on its own; the decoder locks it.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <deque>

namespace advrun::media {

class AudioTimeline {
 public:
  explicit AudioTimeline(int channels) : channels_(channels) {}

  // Appends `frames` interleaved frames. The first block may start anywhere (`startFrame`);
  // later blocks follow on directly, so small timestamp jitter never tears the sound.
  void Append(std::int64_t startFrame, const std::int16_t* samples, std::size_t frames);
  // The position just after the last appended frame (or the first append's start).
  std::int64_t EndFrame() const { return end_; }
  // Frames held from the read position on.
  std::int64_t Queued() const { return std::max<std::int64_t>(0, end_ - std::max(start_, readFrom_)); }
  // Drops everything before `first` (reads never go back).
  void DropBefore(std::int64_t first);
  // Copies [first, first + count) into out (silence for frames not held) and drops everything
  // before `first`. Returns how many frames from `first` on were held or lie before the data.
  std::size_t Read(std::int64_t first, std::size_t count, std::int16_t* out);

 private:
  const int channels_;
  bool started_ = false;
  std::int64_t start_ = 0;  // absolute frame of samples_.front()
  std::int64_t end_ = 0;
  std::int64_t readFrom_ = 0;
  std::deque<std::int16_t> samples_;
};

}  // namespace advrun::media
