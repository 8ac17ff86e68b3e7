/*
 * Turns the settings' levels 0-8 into volume percentages through fixed tables, and turns
 * percentages into buffer attenuations on a 2000 x ln curve.
 */
#include "sound/sound_volume.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/volume.h"

namespace advrun {
namespace {

constexpr int kMusicTable[9] = {0, 30, 36, 42, 48, 54, 60, 66, 72};
constexpr int kEffectTable[9] = {0, 30, 40, 50, 60, 70, 80, 90, 98};

// The level is clamped before indexing; for example, 9 reads entry 8 and -1 reads entry 0.
int Lookup(const int (&table)[9], int level) { return table[std::clamp(level, 0, 8)]; }

}  // namespace

long AttenuationFromPercent(double volumePercent, double fadePosition, double levelPercent) {
  const double fraction =
      (volumePercent / 100.0) * (levelPercent / 100.0) * ((100.0 - fadePosition) / 100.0);
  // The negated test also catches NaN, and it keeps log away from zero or negative fractions.
  if (!(fraction > 0.0)) return audio::kVolumeMin;
  // For example, 50% at full level with no fade gives 2000 x ln(0.5) ≈ -1386.
  const double hundredthsDb = 2000.0 * std::log(fraction);
  if (hundredthsDb <= static_cast<double>(audio::kVolumeMin)) return audio::kVolumeMin;
  return audio::ClampVolume(static_cast<long>(hundredthsDb));
}

int MusicVolumeForLevel(int level) { return Lookup(kMusicTable, level); }
int EffectVolumeForLevel(int level) { return Lookup(kEffectTable, level); }
// Voices and movies share the effect table.
int VoiceVolumeForLevel(int level) { return Lookup(kEffectTable, level); }
int MovieVolumeForLevel(int level) { return Lookup(kEffectTable, level); }

}  // namespace advrun
