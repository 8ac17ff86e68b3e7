#pragma once
// A self-contained script runner for tests, tools and packaged-script checks: it owns an
// interpreter, fills every port it is not given with a recording stand-in that logs what it is
// asked, opens SCP\NAME and runs the story per frame. Frame does the interpreter's share of the
// story frame only (@wait timers, waits for the scene and the window effects); pages and choices
// wait unless the options pass them. The game itself runs the full story frame (StoryMode).
#include <memory>
#include <string_view>

#include "support/recording/recording_ports.h"
#include "support/recording/recording_scene.h"
#include "script/script_engine.h"

namespace advrun {

class CPackFile;

struct ScriptSessionOptions {
  bool logStandInCalls = true;   // stand-ins write each call to the log
  bool passPages = false;        // a finished page continues at once (as if clicked)
  bool takeFirstChoice = false;  // a choice takes its first target at once
};

class ScriptSession {
 public:
  ScriptSession(const CPackFile* systemPackage, ScriptPorts ports = {},
                ScriptSessionOptions options = {});

  // Opens SCP\NAME (".scp" appended unless the name contains it); false when it cannot be opened.
  bool Start(std::string_view name);
  // One frame of `elapsedMs` milliseconds.
  void Frame(int elapsedMs);
  // The script has been read to its end and waits for nothing.
  bool AtEnd() const;

  ScriptEngine& Engine() { return *engine_; }
  // The stand-ins, null for ports that were given.
  RecordingScene* StandInScene() { return ownScene_.get(); }
  RecordingTextWindow* StandInTextWindow() { return ownTextWindow_.get(); }
  RecordingSound* StandInSound() { return ownSound_.get(); }
  RecordingSystemData* StandInSystemData() { return ownSystemData_.get(); }
  RecordingUnlocks* StandInUnlocks() { return ownUnlocks_.get(); }
  RecordingHost* StandInHost() { return ownHost_.get(); }

 private:
  ScriptSessionOptions options_;
  std::unique_ptr<RecordingScene> ownScene_;
  std::unique_ptr<RecordingSound> ownSound_;
  std::unique_ptr<RecordingMovie> ownMovie_;
  std::unique_ptr<RecordingTextWindow> ownTextWindow_;
  std::unique_ptr<RecordingSystemData> ownSystemData_;
  std::unique_ptr<RecordingUnlocks> ownUnlocks_;
  std::unique_ptr<RecordingHost> ownHost_;
  std::unique_ptr<ScriptEngine> engine_;
};

}  // namespace advrun
