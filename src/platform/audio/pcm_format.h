#pragma once
// The sample layout of a sound buffer: interleaved integer PCM, 8-bit unsigned or 16-bit signed
// little-endian, mono or stereo, at any rate the mixer can resample from.
#include <cstddef>

namespace advrun::audio {

struct PcmFormat {
  int channels = 2;
  int sampleRate = 44100;
  int bitsPerSample = 16;

  int BlockAlign() const { return channels * (bitsPerSample / 8); }
  int BytesPerSecond() const { return sampleRate * BlockAlign(); }
  // What the mixer can play; anything else is refused when a buffer is created.
  bool IsSupported() const {
    return (channels == 1 || channels == 2) && (bitsPerSample == 8 || bitsPerSample == 16) &&
           sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate;
  }

  // The range a sound card buffer accepts (the limits of the game's original sound layer).
  static constexpr int kMinSampleRate = 100;
  static constexpr int kMaxSampleRate = 200000;
};

}  // namespace advrun::audio
