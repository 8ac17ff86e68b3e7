#pragma once
// One recording implementation of every interface the interpreter is handed, for tests,
// benchmarks and the fuzz target that run the engine without a game around it.
#include "support/recording/recording_ports.h"
#include "support/recording/recording_scene.h"
#include "script/script_ports.h"

namespace advrun {

struct RecordingPortSet {
  RecordingScene scene;
  RecordingSound sound;
  RecordingMovie movie;
  RecordingTextWindow window;
  RecordingSystemData system;
  RecordingUnlocks unlocks;
  RecordingHost host;

  ScriptPorts Ports() { return {&scene, &sound, &movie, &window, &system, &unlocks, &host}; }
};

}  // namespace advrun
