#pragma once
// Volumes of the game's sound objects are percentages; the buffers take attenuations in
// hundredths of a decibel. The game has always converted with the natural logarithm,
// 2000 x ln(fraction), which falls off faster than a true decibel scale; we keep that curve so
// every setting sounds as it always did.
namespace advrun {

// 2000 x ln(volume/100 x level/100 x (100 - fadePosition)/100), clamped to -10000..0 (a fraction of
// 0 or less is silence). `level` is the script's per-channel level of "@se_volume" (100 = as set).
long AttenuationFromPercent(double volumePercent, double fadePosition = 0.0,
                            double levelPercent = 100.0);

// The settings' level 0-8 to the percentage handed to SetVolume (which adds 1). Levels outside
// 0-8 are clamped.
int MusicVolumeForLevel(int level);
int EffectVolumeForLevel(int level);
int VoiceVolumeForLevel(int level);
int MovieVolumeForLevel(int level);

}  // namespace advrun
