#pragma once
// The seven sounds of the system screens, loaded into the first system sound-effect channels.
namespace advrun {

enum SystemSoundSlot {
  kSystemSoundOk = 0,      // a menu item or option is decided
  kSystemSoundCancel = 1,  // a screen is left with back, right click or Escape
  kSystemSoundLogo = 2,    // logo sound of the opening
  kSystemSoundTest = 3,    // loaded, not played by the screens
  kSystemSoundWatch = 4,   // script interaction sounds
  kSystemSoundBeep1 = 5,
  kSystemSoundBeep2 = 6,
};

inline constexpr int kSystemSoundCount = 7;

inline constexpr const char* kSystemSoundFiles[kSystemSoundCount] = {
    "SOUND\\SE\\SYSTEM\\ok.wav",      "SOUND\\SE\\SYSTEM\\cancel.wav",
    "SOUND\\SE\\SYSTEM\\logo.wav",    "SOUND\\SE\\SYSTEM\\test.wav",
    "SOUND\\SE\\SYSTEM\\watch01.wav", "SOUND\\SE\\SYSTEM\\beep01.wav",
    "SOUND\\SE\\SYSTEM\\beep02.wav",
};

}  // namespace advrun
