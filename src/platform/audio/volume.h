#pragma once
// Buffer volumes are attenuations in hundredths of a decibel, 0 (full level) down to -10000,
// which the mixer treats as silence.
#include <cmath>

namespace advrun::audio {

inline constexpr long kVolumeMax = 0;
inline constexpr long kVolumeMin = -10000;

inline long ClampVolume(long hundredthsDb) {
  return hundredthsDb > kVolumeMax ? kVolumeMax
                                   : (hundredthsDb < kVolumeMin ? kVolumeMin : hundredthsDb);
}

// Linear amplitude factor of an attenuation; exactly 1 at 0 and exactly 0 at the minimum.
inline float GainFromVolume(long hundredthsDb) {
  const long v = ClampVolume(hundredthsDb);
  if (v <= kVolumeMin) return 0.0f;
  if (v == 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(v) / 2000.0));
}

}  // namespace advrun::audio
