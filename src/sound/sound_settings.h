#pragma once
// The player's sound settings as the channels use them (taken from system.dat).
#include "storage/system_data.h"

namespace advrun {

struct SoundSettings {
  bool musicEnabled = true;
  int musicLevel = 8;  // 0-8
  bool effectsEnabled = true;
  int effectLevel = 8;
  bool voicesEnabled = true;
  int voiceLevel = 8;
};

inline SoundSettings SoundSettingsFrom(const SYSTEMDATA& data) {
  SoundSettings s;
  s.musicEnabled = data.bgmEnabled != 0;
  s.musicLevel = data.bgmLevel;
  s.effectsEnabled = data.seEnabled != 0;
  s.effectLevel = data.seLevel;
  s.voicesEnabled = data.voiceEnabled != 0;
  s.voiceLevel = data.voiceLevel;
  return s;
}

}  // namespace advrun
