/*
 * Turns a loaded SAVEDATA record into the scene and sound state to restore. It adds the folder to
 * every stored picture and sound name and turns the flag fields into bools.
 */
#include "screens/story/save_record_restore.h"

#include <string>

namespace advrun {
namespace {

// An empty name stays empty rather than becoming the folder alone, so an unused slot restores
// nothing.
std::string EntryOrNothing(std::string_view folder, std::string_view name) {
  return name.empty() ? std::string() : std::string(folder) + std::string(name);
}

}  // namespace

SceneRestore SceneRestoreFromRecord(const SAVEDATA& record) {
  SceneRestore scene;
  for (int b = 0; b < 2; ++b) {
    scene.backgrounds[static_cast<std::size_t>(b)] = EntryOrNothing("BG\\", FixedText(record.bgNames[b]));
  }
  // Only 1 selects the second screen; any other value, such as 2 or -1, gives 0.
  scene.shownBackground = record.bgShown == 1 ? 1 : 0;
  for (int p = 0; p < kCharacterSlots; ++p) {
    SceneRestore::Character& c = scene.characters[static_cast<std::size_t>(p)];
    for (int b = 0; b < 2; ++b) {
      c.pictures[static_cast<std::size_t>(b)] =
          EntryOrNothing("CHR\\", FixedText(record.chrNames[p][b]));
    }
    // The same rule applies to the buffer: only 1 picks the second buffer.
    c.frontBuffer = record.chrFrontBuffer[p] == 1 ? 1 : 0;
    const int position = record.chrPosition[p];
    // A position outside 0 to kCharacterPositions - 1 restarts at position 0.
    c.position = position >= 0 && position < kCharacterPositions ? position : 0;
    c.visible = record.chrVisible[p] != 0;
  }
  scene.animationActive = record.animeActive != 0;
  return scene;
}

SoundSaveState SoundStateFromRecord(const SAVEDATA& record) {
  SoundSaveState sound;
  sound.musicName = std::string(FixedText(record.bgmName));
  sound.musicPlaying = record.bgmPlaying != 0;
  sound.musicLooping = record.bgmLoop != 0;
  for (int i = 0; i < kSoundEffectChannels; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // The record keeps the name the script gave; the channel plays it from SOUND\SE\.
    sound.effectPaths[index] = EntryOrNothing("SOUND\\SE\\", FixedText(record.seNames[i]));
    sound.effectPlaying[index] = record.sePlaying[i] != 0;
    sound.effectLooping[index] = record.seLooping[i] != 0;
  }
  return sound;
}

}  // namespace advrun
