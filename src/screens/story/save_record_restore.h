#pragma once
// What a loaded SAVEDATA record asks of the scene and the sound channels. A save file is outside
// data, so every index is checked here and every name is read only up to its field's end:
// values out of range fall back to the first screen, buffer or position.
#include "scene/scene_restore.h"
#include "script/save_data.h"
#include "sound/sound_channels.h"

namespace advrun {

SceneRestore SceneRestoreFromRecord(const SAVEDATA& record);
SoundSaveState SoundStateFromRecord(const SAVEDATA& record);

}  // namespace advrun
