#include "screens/story/story_mode.h"

#include <algorithm>

#include "app/base/log.h"
#include "platform/input/key_codes.h"
#include "script/script_engine.h"
#include "script/script_state.h"
#include "script/script_text_window.h"
#include "storage/system_data.h"

namespace advrun {
StoryMode::StoryMode(const Ports& ports) : ports_(ports) {}

ScriptState& StoryMode::State() { return ports_.engine->State(); }
ScriptTextWindow& StoryMode::Window() { return *ports_.engine->Ports().textWindow; }

int StoryMode::AutoDelay() const {
  return kAutoDelays[std::clamp(ports_.settings != nullptr ? ports_.settings->autoSpeed : 3, 0, 7)];
}

void StoryMode::Reset() {
  typeTimer_ = 0;
  autoTimer_ = 0;
  savedNameWindow_ = false;
  endingTimer_ = 0;
  storyEnded_ = false;
  pointerOverMenu_ = false;
  lastWait_ = State().scriptWait;
}

bool StoryMode::WindowShown() {
  return !State().windowHiddenByScript && !State().windowHiddenByUser;
}

bool StoryMode::OverMenuButton(const StoryFrameInput& in) {
  return WindowShown() && kMenuButton.ContainsStrictly(in.cursorX, in.cursorY);
}

bool StoryMode::ClickOrEscape(const StoryFrameInput& in) {
  if (AltEnterBlocks(in) || !in.windowActive || in.confirmOpen) return false;
  return (in.cursorInside && in.rightClick) || ports_.controls->KeyPressed(DIK_ESCAPE);
}

bool StoryMode::HideTest(const StoryFrameInput& in) {
  if (AltEnterBlocks(in) || !in.windowActive || in.confirmOpen) return false;
  StoryControls& keys = *ports_.controls;
  // Each key is asked in turn and the first one pressed ends the test, so only its edge is used.
  return (in.cursorInside && in.rightClick) || keys.KeyPressed(DIK_ESCAPE) ||
         keys.KeyPressed(DIK_TAB) || keys.KeyPressed(DIK_LSHIFT) || keys.KeyPressed(DIK_RSHIFT);
}

bool StoryMode::ConfirmTest() { return ports_.controls->IsTriggered(0, nullptr); }

void StoryMode::ToggleWindowHidden(int returnState) {
  ScriptState& s = State();
  if (!s.windowHiddenByUser) {
    s.scriptWait = kWaitHideFade;
    s.textWindowAlpha = 255.0f;
    s.savedWait = returnState;
    savedNameWindow_ = Window().IsNameWindowShown();
    s.skipMode = false;
  } else {
    s.savedWait = returnState;
    s.textWindowAlpha = 0.0f;
    s.windowHiddenByUser = false;
    s.skipMode = false;
    s.scriptWait = kWaitShowFade;
  }
}

void StoryMode::ContinueVoice() {
  if (ports_.sound != nullptr) ports_.sound->ContinueVoice();
}

void StoryMode::ScriptStep(const StoryFrameInput& in) {
  ScriptState& s = State();
  ScriptTextWindow& window = Window();
  StoryControls& keys = *ports_.controls;

  if (s.windowHiddenByScript && s.windowHiddenByUser) s.windowHiddenByUser = false;

  if (s.endingMode) {
    if (s.scriptWait == kWaitEnding) return;
    if (!AltEnterBlocks(in) && in.windowActive && !in.confirmOpen &&
        ((in.cursorInside && in.rightClick) || keys.KeyPressed(DIK_ESCAPE))) {
      s.scriptWait = kWaitEnding;
      endingTimer_ = 0;
    }
  }

  if (ports_.view->MovieHoldsStory()) return;
  ports_.view->TickAnimation(in.frameTime);

  if (ports_.view->OverlayHoldsStory() || in.confirmOpen) return;
  if ((s.scriptWait == kWaitTyping || s.scriptWait == kWaitPause || s.scriptWait == kWaitPageEnd) &&
      OverMenuButton(in)) {
    return;
  }

  if (s.skipMode) {
    window.Advance(1);
    const bool keepSkippingAtChoice =
        s.scriptWait == kWaitSelect && ports_.settings != nullptr && ports_.settings->skipAtChoice;
    if (!keepSkippingAtChoice && (ConfirmTest() || ClickOrEscape(in))) s.skipMode = false;
  }

  if (keys.KeyDown(DIK_LCONTROL) || keys.KeyDown(DIK_RCONTROL)) {
    s.ctrlSkip = true;
    if (!s.waitActive) window.Advance(1);
    s.skipMode = false;
  } else {
    s.ctrlSkip = false;
  }

  switch (s.scriptWait) {
    case kWaitNone:
      if (!s.waitActive && !ports_.engine->SceneBlocks() && !ports_.engine->ScrollSyncBlocks()) {
        ports_.engine->RunScript();
      }
      break;
    case kWaitTyping:
      StepTyping(in);
      break;
    case kWaitPause:
      StepPause(in);
      break;
    case kWaitPageEnd:
      StepPageEnd(in);
      break;
    case 200:
      window.SetTextColor(0xFFFF);
      window.Advance(-1);
      window.ShowNameWindow(true);
      window.ShowWaitMarker(false);
      s.scriptWait = 201;
      break;
    default:
      break;
  }
}

void StoryMode::StepTyping(const StoryFrameInput& in) {
  ScriptState& s = State();
  ScriptTextWindow& window = Window();
  if (ports_.sound != nullptr && ports_.sound->VoicePending()) {
    ports_.sound->PlayPendingVoice(s.ctrlSkip);
  }
  if (!s.windowHiddenByScript && HideTest(in)) {
    ToggleWindowHidden(kWaitTyping);
    return;
  }
  if (s.windowHiddenByUser) {
    if (ConfirmTest()) {
      ToggleWindowHidden(kWaitTyping);
      ports_.controls->ClearPendingClicks();
    }
    return;
  }

  // The page types at the delay its @text took from the settings: a speed changed in the middle
  // of a page applies from the next one. Held Ctrl or skip mode has typed the page already this
  // frame; waiting for the glyph timer would hold every skipped page for up to 250 ms.
  const int glyphDelay = std::max(s.textSpeed, 0);
  if (glyphDelay == 0 || s.ctrlSkip || s.skipMode) {
    s.typeResult = window.Advance(1);
  } else if (typeTimer_ < 0) {
    s.typeResult = window.Advance(0);
    typeTimer_ = glyphDelay;
  } else {
    typeTimer_ -= in.elapsedMs;
    s.typeResult = 0;
  }
  if (s.typeResult == 1) {
    if (!s.textNoWait) window.ShowWaitMarker(true);
    s.scriptWait = kWaitPageEnd;
    autoTimer_ = 0;
  } else if (s.typeResult == 2) {
    window.ShowWaitMarker(true);
    s.scriptWait = kWaitPause;
    autoTimer_ = 0;
  }
  // A click while typing completes the page (or runs to the next pause mark); it never
  // continues the script by itself.
  if (ConfirmTest()) {
    s.skipMode = false;
    s.typeResult = window.Advance(1);
    s.scriptWait = s.typeResult == 1 ? kWaitPageEnd : kWaitPause;
    window.ShowWaitMarker(true);
  }
}

void StoryMode::ContinueFromPause(bool viaCtrl) {
  ScriptState& s = State();
  s.skipMode = false;
  s.scriptWait = s.typeResult == 1 ? kWaitNone : kWaitTyping;
  if (!viaCtrl) ContinueVoice();
  Window().ShowWaitMarker(false);
}

void StoryMode::StepPause(const StoryFrameInput& in) {
  ScriptState& s = State();
  if (!s.windowHiddenByScript && HideTest(in)) {
    ToggleWindowHidden(kWaitPause);
    return;
  }
  // While the player has hidden the window, only the click that brings it back is used up by
  // it; Ctrl and auto mode go on as with the window shown.
  if (s.windowHiddenByUser && ConfirmTest()) {
    ToggleWindowHidden(kWaitPause);
    return;
  }
  if (ConfirmTest() || s.ctrlSkip) {
    ContinueFromPause(s.ctrlSkip);
    return;
  }
  if (s.autoMode) {
    autoTimer_ += in.elapsedMs;
    if (autoTimer_ > AutoDelay()) ContinueFromPause(false);
  }
}

void StoryMode::StepPageEnd(const StoryFrameInput& in) {
  ScriptState& s = State();
  if (!s.windowHiddenByScript && HideTest(in)) {
    ToggleWindowHidden(kWaitPageEnd);
    return;
  }
  if (s.windowHiddenByUser && in.cursorInside && ConfirmTest()) {
    ToggleWindowHidden(kWaitPageEnd);
    return;
  }
  if (s.typeResult == 1 && (ConfirmTest() || s.ctrlSkip)) {
    s.scriptWait = kWaitNone;
    Window().ShowWaitMarker(false);
    s.skipMode = false;
    if (!s.ctrlSkip) ContinueVoice();
    return;
  }
  if (s.autoMode) {
    autoTimer_ += in.elapsedMs;
    if (autoTimer_ > AutoDelay()) {
      s.scriptWait = s.typeResult == 1 ? kWaitNone : kWaitTyping;
      ContinueVoice();
      Window().ShowWaitMarker(false);
    }
  }
}

void StoryMode::SkipAdvance() {
  ScriptState& s = State();
  const SYSTEMDATA* settings = ports_.settings;
  const bool skipUnread = settings != nullptr && settings->skipUnread;
  if (!s.skipMode) return;
  const int line = ports_.engine->LineNumber();
  const int readLine = ports_.engine->Reads().GetReadLine(ports_.engine->FileName());
  if (line < readLine || skipUnread) {
    const int result = Window().Advance(1);
    s.scriptWait = result == 1 ? kWaitNone : kWaitTyping;
    Window().ShowWaitMarker(false);
  }
}

void StoryMode::DrawStory(const StoryFrameInput& in) {
  ports_.view->DrawScene(in.elapsedMs);
  // A window hidden by the script or by the player is not drawn at all; its fades run while
  // neither flag is set.
  if (WindowShown()) ports_.view->DrawTextWindow(in.elapsedMs);
  ports_.view->DrawOverlay();
}

void StoryMode::TakeTarget(int choice) {
  ScriptState& s = State();
  ports_.engine->TakeChoiceTarget(s.choice.choiceTarget[choice]);
  s.clickableScope = false;
  s.scriptWait = kWaitNone;
}

void StoryMode::RunChoiceScreen(const StoryFrameInput& in) {
  ScriptState& s = State();
  if (s.choice.choiceCount <= 0) {
    // A @select without any choice could never be answered; the story goes on after it.
    LogLine(kLogError, "@select : no choice");
    s.scriptWait = kWaitNone;
    return;
  }
  const bool decided = select_.Run(s.choice, in, *ports_.controls);
  if (ports_.choices != nullptr) ports_.choices->DrawSelect(s.choice);
  if (decided) TakeTarget(s.choice.choiceSel);
}

void StoryMode::RunBattleScreen(const StoryFrameInput& in) {
  ScriptState& s = State();
  const bool decided = battle_.Run(s.choice, in, *ports_.controls, *ports_.sound);
  if (ports_.choices != nullptr) ports_.choices->DrawBattleSelect(s.choice, battle_);
  if (decided) TakeTarget(s.choice.choiceSel);
}

void StoryMode::FinishScriptHide() {
  ScriptState& s = State();
  s.scriptWait = kWaitNone;
  s.windowHiddenByScript = true;
  s.windowHiddenByUser = false;
  Window().Advance(-1);
  Window().ShowNameWindow(false);
}

void StoryMode::RunClickableScreen(const StoryFrameInput& in) {
  // The system sounds of the clickable screen: pointing at a spot with something to see, choosing
  // it, and a click on a spot that has nothing (more) to show.
  constexpr int kPointSound = 4;
  constexpr int kChooseSound = 5;
  constexpr int kNothingSound = 6;
  ScriptEngine& engine = *ports_.engine;
  // The arrow keys move the pointer while it is over the picture (or the window is in the
  // background), a step that grows with the frame time, kept 10 pixels inside the picture.
  int x = in.cursorX;
  int y = in.cursorY;
  if (in.cursorInside || !in.windowActive) {
    StoryControls& keys = *ports_.controls;
    const int step = in.elapsedMs * 10 / 100 + 1;
    const int dx = (keys.KeyDown(DIK_RIGHT) ? step : 0) - (keys.KeyDown(DIK_LEFT) ? step : 0);
    const int dy = (keys.KeyDown(DIK_DOWN) ? step : 0) - (keys.KeyDown(DIK_UP) ? step : 0);
    if (dx != 0 || dy != 0) {
      x = std::clamp(x + dx, 10, 790);
      y = std::clamp(y + dy, 10, 590);
      keys.MovePointer(x, y);
    }
  }
  const int region = in.cursorInside ? engine.ClickableRegionAt(x, y) : -1;
  const bool open = engine.ClickableRegionOpen(region);
  if (open && region != clickHoverRegion_ && ports_.sound != nullptr) {
    ports_.sound->PlaySystemSound(kPointSound);
  }
  clickHoverRegion_ = open ? region : 0;
  clickHoverValue_ = open ? engine.ClickableEntryValue(region) : -1;
  if (in.confirmOpen || pointerOverMenu_ || ports_.view->OverlayHoldsStory()) return;
  if (!ConfirmTest() || region <= 0) return;
  if (!open) {
    if (ports_.sound != nullptr) ports_.sound->PlaySystemSound(kNothingSound);
    return;
  }
  if (engine.ChooseClickableRegion(region) && ports_.sound != nullptr) {
    ports_.sound->PlaySystemSound(kChooseSound);
  }
  clickHoverRegion_ = 0;
}

void StoryMode::StoryFrame(const StoryFrameInput& in) {
  ScriptState& s = State();
  ScriptTextWindow& window = Window();

  if (s.waitActive) {
    if (s.ctrlSkip && !s.endingMode) s.waitActive = false;
    s.waitElapsed += in.elapsedMs;
    if (s.waitElapsed >= s.waitDuration) s.waitActive = false;
  }
  pointerOverMenu_ = OverMenuButton(in);
  // A tile effect advances as the window is drawn; on a window hidden by the script or the player
  // there is nothing to see, and waiting for it would hold the story for good.
  if (!WindowShown() && window.IsWindowEffectActive()) window.EndWindowEffect();

  // The battle screen starts from its own state each time the interpreter opens it.
  if (s.scriptWait == kWaitBattleSelect && lastWait_ != kWaitBattleSelect) {
    battle_.Start(s.choice, ports_.engine->SaveData().localVar[99]);
  }

  const int dt = in.elapsedMs;
  switch (s.scriptWait) {
    case kWaitEnding: {
      ports_.view->DrawScene(dt);
      ports_.view->DrawOverlay();
      if (!storyEnded_) {
        endingTimer_ += 4 * dt;
        if (endingTimer_ > kEndingFadeEnd) {
          s.endingMode = false;
          storyEnded_ = true;
          ports_.view->DrawFade(255);
          ports_.view->EndStory();
          break;
        }
      }
      ports_.view->DrawFade(storyEnded_ ? 255 : std::min(255, endingTimer_ * 255 / kEndingFadeEnd));
      break;
    }
    case kWaitBattleSelect:
      DrawStory(in);
      RunBattleScreen(in);
      break;
    case kWaitNone:
    case kWaitTyping:
      DrawStory(in);
      break;
    case kWaitPause:
      if (!s.windowHiddenByUser && !pointerOverMenu_) SkipAdvance();
      DrawStory(in);
      break;
    case kWaitPageEnd:
      if (!s.windowHiddenByUser && !pointerOverMenu_) {
        if (s.textNoWait == 1) {
          s.scriptWait = kWaitNone;
        } else if (s.skipMode) {
          SkipAdvance();
          if (s.scriptWait == kWaitTyping) s.scriptWait = kWaitNone;
        }
      }
      DrawStory(in);
      break;
    case kWaitScene:
      DrawStory(in);
      if (!ports_.engine->SceneBlocks()) s.scriptWait = kWaitNone;
      break;
    case kWaitSelect:
      DrawStory(in);
      RunChoiceScreen(in);
      break;
    case kWaitClickable:
      DrawStory(in);
      RunClickableScreen(in);
      break;
    case kWaitChoiceScreen:
      ports_.view->DrawCharacters(dt);
      break;
    case kWaitHideFade:
      s.textWindowAlpha -= 2.0f * static_cast<float>(dt);
      if (s.textWindowAlpha < 0.0f) {
        s.textWindowAlpha = 0.0f;
        s.scriptWait = s.savedWait;
        s.windowHiddenByUser = true;
        window.ShowNameWindow(false);
      }
      window.SetAlpha(static_cast<int>(s.textWindowAlpha));
      DrawStory(in);
      break;
    case kWaitShowFade:
      s.textWindowAlpha += 2.0f * static_cast<float>(dt);
      if (s.textWindowAlpha > 256.0f) {
        s.scriptWait = s.savedWait;
        s.textWindowAlpha = 255.0f;
        window.ShowNameWindow(savedNameWindow_);
        s.windowHiddenByUser = false;
      }
      window.SetAlpha(static_cast<int>(s.textWindowAlpha));
      DrawStory(in);
      break;
    case kWaitWindowFxHide:
      DrawStory(in);
      if (!window.IsWindowEffectActive()) FinishScriptHide();
      break;
    case kWaitWindowFxShow:
      DrawStory(in);
      if (!window.IsWindowEffectActive()) s.scriptWait = kWaitNone;
      break;
    case kWaitWindowHide:
      s.textWindowAlpha -= static_cast<float>(dt);
      if (s.textWindowAlpha < 0.0f) {
        s.textWindowAlpha = 0.0f;
        FinishScriptHide();
      }
      window.SetAlpha(static_cast<int>(s.textWindowAlpha));
      DrawStory(in);
      break;
    case kWaitWindowShow:
      s.textWindowAlpha += static_cast<float>(dt);
      if (s.textWindowAlpha > 256.0f) {
        s.textWindowAlpha = 255.0f;
        s.scriptWait = kWaitNone;
        s.windowHiddenByUser = false;
      }
      window.SetAlpha(static_cast<int>(s.textWindowAlpha));
      DrawStory(in);
      break;
    default:
      DrawStory(in);
      break;
  }
  // A choice stays answerable while the player fades the window out or in over it.
  if ((s.scriptWait == kWaitHideFade || s.scriptWait == kWaitShowFade ||
       s.scriptWait == kWaitWindowHide || s.scriptWait == kWaitWindowShow) &&
      s.savedWait == kWaitSelect) {
    RunChoiceScreen(in);
  }

  const auto speed = static_cast<EffectSpeed>(
      ports_.settings != nullptr ? std::clamp<int>(ports_.settings->effectSpeed, 0, 2) : 0);
  EffectStep step = EffectStep::For(dt, speed, s.ctrlSkip, s.endingMode, in.frameTime);
  step.sceneHeld = ports_.view->OverlayHoldsStory();
  const SceneEffectEvents events = ports_.view->UpdateSceneEffects(step);
  if (events.screenEffectEnded && events.screenCovered) {
    // A wipe or page "out" ends on a covered screen: the page is emptied and the name window
    // hidden, but the window itself stays shown (the black cover lies over it), so the text after
    // the following "in" appears without the script showing the window again.
    window.Advance(-1);
    window.ShowNameWindow(false);
  }
  // The story goes on in the frame the scene reports that its timed operation has ended.
  if (s.scriptWait == kWaitScene && !ports_.engine->SceneBlocks()) s.scriptWait = kWaitNone;
  lastWait_ = s.scriptWait;
}

}  // namespace advrun
