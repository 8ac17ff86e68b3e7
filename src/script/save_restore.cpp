// Loading a save or rolling back, as far as the interpreter is concerned.
#include <algorithm>
#include <string>

#include "script/script_engine.h"

namespace advrun {

bool ScriptEngine::RestoreFromRecord(const SAVEDATA& record) {
  saveData_ = record;
  std::copy(std::begin(record.charNames), std::end(record.charNames), state_.charNameTable.begin());
  state_.rollbackEnabled = record.rollbackEnabled != 0;
  state_.clickableScope = record.clickActive != 0;
  clickTables_.TakeFrom(record);
  state_.bgmName = std::string(FixedText(record.bgmName));
  state_.bgmPlaying = record.bgmPlaying != 0;
  state_.bgmLoop = record.bgmLoop != 0;
  for (int i = 0; i < kSoundEffectChannels; ++i) {
    state_.seNames[i] = std::string(FixedText(record.seNames[i]));
    // Only looping effects are started again; one-shot effects of the past stay silent.
    const bool restarted = record.sePlaying[i] != 0 && record.seLooping[i] != 0;
    state_.sePlaying[i] = restarted;
    state_.seLooping[i] = restarted;
  }
  history_.Clear();
  state_.page = TextPage{};
  state_.waitActive = false;
  state_.sceneBusy = false;
  const bool opened = OpenScript(FixedText(record.scriptName));
  // A record from outside may hold any position; the reader is never placed before its start.
  reader_.Seek(std::max(record.readPosition, 0));
  state_.scriptWait = kWaitNone;
  RestoreClickableMask();
  return opened;
}

}  // namespace advrun
