#pragma once
// The story's pending scene with every call recorded for assertions (and written to the log only
// when asked): loads of paths listed in `missing` fail; tests may force the full-screen effect
// flag to see how the interpreter holds still under it.
#include <set>
#include <string>

#include "screens/story/pending_scene.h"
#include "support/recording/call_recorder.h"

namespace advrun {

class RecordingScene : public PendingScene, public CallRecorder {
 public:
  RecordingScene()
      : PendingScene([this](std::string_view path) { return !missing.contains(std::string(path)); }),
        CallRecorder("scene: ") {}

  std::set<std::string> missing;  // paths whose load fails

  void ForceScreenEffect(bool active) { SetScreenEffectActive(active); }

 protected:
  void Note(std::string call) override { Record(std::move(call)); }
};

}  // namespace advrun
