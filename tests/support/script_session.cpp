#include "support/script_session.h"

namespace advrun {
namespace {

template <typename Port, typename StandIn>
void FillPort(Port*& port, std::unique_ptr<StandIn>& own, bool logCalls) {
  if (port) return;
  own = std::make_unique<StandIn>();
  own->SetLogCalls(logCalls);
  port = own.get();
}

}  // namespace

ScriptSession::ScriptSession(const CPackFile* systemPackage, ScriptPorts ports,
                             ScriptSessionOptions options)
    : options_(options) {
  const bool log = options.logStandInCalls;
  FillPort(ports.scene, ownScene_, log);
  FillPort(ports.sound, ownSound_, log);
  FillPort(ports.movie, ownMovie_, log);
  FillPort(ports.textWindow, ownTextWindow_, log);
  FillPort(ports.systemData, ownSystemData_, log);
  FillPort(ports.unlocks, ownUnlocks_, log);
  FillPort(ports.host, ownHost_, log);
  // The engine is built last because it takes the ports as filled above.
  engine_ = std::make_unique<ScriptEngine>(systemPackage, ports);
}

bool ScriptSession::Start(std::string_view name) { return engine_->StartScript(name); }

void ScriptSession::Frame(int elapsedMs) {
  ScriptState& state = engine_->State();
  // The logic phase: the interpreter runs when nothing is pending.
  if (state.scriptWait == kWaitNone && !state.waitActive && !engine_->SceneBlocks() &&
      !engine_->ScrollSyncBlocks()) {
    engine_->RunScript();
  }
  // The drawing phase: timers and waits progress by the frame's time.
  if (state.waitActive) {
    state.waitElapsed += elapsedMs;
    // With waitDuration 500 and 16 ms frames, the wait ends in the 32nd frame, because 32 × 16 =
    // 512 reaches 500 and 31 × 16 = 496 does not.
    if (state.waitElapsed >= state.waitDuration) state.waitActive = false;
  }
  if (ownScene_) ownScene_->Advance(elapsedMs);
  switch (state.scriptWait) {
    case kWaitScene:
      if (!engine_->SceneBlocks()) state.scriptWait = kWaitNone;
      break;
    case kWaitWindowFxHide:
    case kWaitWindowHide:
      // Window hide waits end in the same frame they were set, and they mark the window as hidden
      // by the script rather than by the user.
      state.scriptWait = kWaitNone;
      state.windowHiddenByScript = true;
      state.windowHiddenByUser = false;
      break;
    case kWaitWindowFxShow:
    case kWaitWindowShow:
      state.scriptWait = kWaitNone;
      break;
    case kWaitTyping:
    case kWaitPause:
    case kWaitPageEnd:
      if (options_.passPages) state.scriptWait = kWaitNone;
      break;
    case kWaitSelect:
    case kWaitBattleSelect:
      if (options_.takeFirstChoice) {
        engine_->TakeChoiceTarget(state.choice.choiceTarget[0]);
      }
      break;
    default:
      break;
  }
}

bool ScriptSession::AtEnd() const {
  const ScriptState& state = engine_->State();
  const CTextReader& reader = engine_->Reader();
  // The reader must be past the last token, not on it, and no timer, scene or script wait may
  // still be pending.
  return reader.Position() > reader.TokenCount() && state.scriptWait == kWaitNone &&
         !state.waitActive && !state.sceneBusy;
}

}  // namespace advrun
