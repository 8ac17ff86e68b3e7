#pragma once
// The subsystems the interpreter drives, handed to it by the game object. Every pointer must be
// set; the recording implementations in script/recording stand in for subsystems not yet present.
#include "script/script_host.h"
#include "script/script_movie.h"
#include "script/script_scene.h"
#include "script/script_sound.h"
#include "script/script_system_data.h"
#include "script/script_text_window.h"
#include "script/script_unlocks.h"

namespace advrun {

struct ScriptPorts {
  ScriptScene* scene = nullptr;
  ScriptSound* sound = nullptr;
  ScriptMovie* movie = nullptr;
  ScriptTextWindow* textWindow = nullptr;
  ScriptSystemData* systemData = nullptr;
  ScriptUnlocks* unlocks = nullptr;
  ScriptHost* host = nullptr;
};

}  // namespace advrun
