/*
 * Runs the story screen one frame at a time over the ScriptState that the engine owns. ScriptStep
 * turns input into moves of scriptWait: typing, pause marks, page end, skip and Ctrl skip, hiding
 * the window, and running the interpreter when nothing waits. StoryFrame draws the scene for the
 * current wait and runs the timed waits: the @wait timer, the window fades, the choice and battle
 * screens and the ending fade. It then applies the scene's effect events. lastWait_ carries the
 * previous frame's wait so the battle screen is started only on the frame it opens. Voices the
 * engine queues are played one per request through voicePending and voiceIndex.
 */
#include "script/story/story_mode.h"

#include <algorithm>

#include "app/base/log.h"
#include "platform/input/key_codes.h"
#include "script/script_engine.h"
#include "script/script_state.h"
#include "script/script_text_window.h"
#include "storage/system_data.h"

namespace advrun {
namespace {

// Voices rotate over this many channels, so the previous voice can fade out on its own channel
// while the next one starts.
constexpr int kVoiceChannels = 8;

}  // namespace

StoryMode::StoryMode(const Ports& ports) : ports_(ports) {}

ScriptState& StoryMode::State() { return ports_.engine->State(); }
ScriptTextWindow& StoryMode::Window() { return *ports_.engine->Ports().textWindow; }

// Without settings the speed is 5; the clamp keeps the value a valid index into the eight entries
// of kTextSpeedTable.
int StoryMode::TextSpeedSetting() const {
  return std::clamp(ports_.settings != nullptr ? ports_.settings->textSpeed : 5, 0, 7);
}

// Without settings the auto speed is 3, clamped to 0-7 before it indexes kAutoDelays.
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
  // Taking the current wait means a battle select that is already open at reset is not started
  // again by StoryFrame.
  lastWait_ = State().scriptWait;
}

bool StoryMode::WindowShown() {
  return !State().windowHiddenByScript && !State().windowHiddenByUser;
}

// The menu button counts only while the window is drawn.
bool StoryMode::OverMenuButton(const StoryFrameInput& in) {
  return WindowShown() && kMenuButton.Contains(in.cursorX, in.cursorY);
}

// Blocked while Alt+Enter is held, the game window is inactive or a confirm dialog is open. A
// right click counts only with the cursor inside the game area.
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

// The returnState goes into savedWait, and the fade cases of StoryFrame restore it when they end.
// Hiding keeps windowHiddenByUser clear until the fade-out finishes, so the window is still drawn
// while it fades. Showing clears it at once for the same reason. Both directions cancel skip mode.
void StoryMode::ToggleWindowHidden(int returnState) {
  ScriptState& s = State();
  if (!s.windowHiddenByUser) {
    s.scriptWait = kWaitHideFade;
    s.textWindowAlpha = 255.0f;
    s.savedWait = returnState;
    // Remembered so the fade-in can restore the name window as it was.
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

void StoryMode::PlayPendingVoice() {
  ScriptState& s = State();
  int& queueIndex = s.voiceIndex;
  // Folds any index, negative ones too, into 0..kVoiceSlots-1; for example -1 becomes
  // kVoiceSlots-1.
  queueIndex = ((queueIndex % kVoiceSlots) + kVoiceSlots) % kVoiceSlots;
  const std::string& name = s.voiceNames[queueIndex];
  if (name.empty()) {
    // The page has no more voices. Keeping the request open would walk the queue once per
    // frame and come round to the page's first voice again.
    s.voicePending = false;
    return;
  }
  if (ports_.sound != nullptr && ports_.sound->VoicesEnabled()) {
    // Fades the channel of the previous voice. With voiceChannel_ 0 this is (0+7)%8 = 7.
    ports_.sound->FadeOutVoice((voiceChannel_ + kVoiceChannels - 1) % kVoiceChannels);
    // Under Ctrl skip the voice is not played, but the channel and the queue still advance.
    if (!s.ctrlSkip) ports_.sound->PlayVoice(voiceChannel_, name);
    voiceChannel_ = (voiceChannel_ + 1) % kVoiceChannels;
  }
  // With voices off the name is passed over too, so the queue stays in step with the page.
  s.voicePending = false;
  queueIndex = (queueIndex + 1) % kVoiceSlots;
}

void StoryMode::ScriptStep(const StoryFrameInput& in) {
  ScriptState& s = State();
  ScriptTextWindow& window = Window();
  StoryControls& keys = *ports_.controls;

  // When both flags are set the script's hide wins and the player's flag is dropped.
  if (s.windowHiddenByScript && s.windowHiddenByUser) s.windowHiddenByUser = false;

  // In ending mode a right click or Escape jumps to the ending fade. Once that fade runs, the
  // frame does nothing more here.
  if (s.endingMode) {
    if (s.scriptWait == kWaitEnding) return;
    if (!AltEnterBlocks(in) && in.windowActive && !in.confirmOpen &&
        ((in.cursorInside && in.rightClick) || keys.KeyPressed(DIK_ESCAPE))) {
      s.scriptWait = kWaitEnding;
      endingTimer_ = 0;
    }
  }

  // A playing movie holds everything, the animation clock included. The overlay and a confirm
  // dialog only stop what follows the tick.
  if (ports_.view->MovieHoldsStory()) return;
  ports_.view->TickAnimation(in.frameTime);

  if (ports_.view->OverlayHoldsStory() || in.confirmOpen) return;
  // Hovering the menu button while the page waits keeps the click for the menu, not the text.
  if ((s.scriptWait == kWaitTyping || s.scriptWait == kWaitPause || s.scriptWait == kWaitPageEnd) &&
      OverMenuButton(in)) {
    return;
  }

  // Skip mode types the whole page every frame. Confirm, a right click or Escape ends it, except
  // at a choice when skipAtChoice is set.
  if (s.skipMode) {
    window.Advance(1);
    const bool keepSkippingAtChoice =
        s.scriptWait == kWaitSelect && ports_.settings != nullptr && ports_.settings->skipAtChoice;
    if (!keepSkippingAtChoice && (ConfirmTest() || ClickOrEscape(in))) s.skipMode = false;
  }

  // Held Ctrl types the page unless a @wait timer runs, and replaces skip mode; releasing Ctrl
  // clears ctrlSkip.
  if (keys.KeyDown(DIK_LCONTROL) || keys.KeyDown(DIK_RCONTROL)) {
    s.ctrlSkip = true;
    if (!s.waitActive) window.Advance(1);
    s.skipMode = false;
  } else {
    s.ctrlSkip = false;
  }

  switch (s.scriptWait) {
    case kWaitNone:
      // The interpreter runs only with no @wait timer, no busy scene and no scroll the script
      // waits for.
      if (!s.waitActive && !s.sceneBusy && !ports_.engine->ScrollSyncBlocks()) {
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
      // Moving on to 201, which the switch ignores, makes this set-up of the window run once.
      s.scriptWait = 201;
      break;
    default:
      break;
  }
}

void StoryMode::StepTyping(const StoryFrameInput& in) {
  ScriptState& s = State();
  ScriptTextWindow& window = Window();
  if (s.voicePending) PlayPendingVoice();
  // A hide request takes the whole frame; nothing is typed while the fade starts.
  if (!s.windowHiddenByScript && HideTest(in)) {
    ToggleWindowHidden(kWaitTyping);
    return;
  }
  if (s.windowHiddenByUser) {
    if (ConfirmTest()) {
      ToggleWindowHidden(kWaitTyping);
      // Drops the click that restored the window so it does not also advance the page.
      ports_.controls->ClearPendingClicks();
    }
    return;
  }

  const int speed = TextSpeedSetting();
  // Held Ctrl or skip mode has typed the page already this frame; waiting for the glyph timer
  // would hold every skipped page for up to 250 ms at the slow speeds.
  if (speed == 7 || s.ctrlSkip || s.skipMode) {
    s.typeResult = window.Advance(1);
  } else if (typeTimer_ < 0) {
    s.typeResult = window.Advance(0);
    typeTimer_ = kTextSpeedTable[speed];
  } else {
    typeTimer_ -= in.elapsedMs;
    s.typeResult = 0;
  }
  // Advance returned 1 (page complete) or 2 (pause mark). autoTimer_ is reset so auto mode counts
  // from the moment typing stops.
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
  // After a pause mark (typeResult 2) typing resumes; after a complete page the script runs. Ctrl
  // skip requests no voice.
  s.scriptWait = s.typeResult == 1 ? kWaitNone : kWaitTyping;
  if (!viaCtrl) s.voicePending = true;
  Window().ShowWaitMarker(false);
}

void StoryMode::StepPause(const StoryFrameInput& in) {
  ScriptState& s = State();
  if (!s.windowHiddenByScript && HideTest(in)) {
    ToggleWindowHidden(kWaitPause);
    return;
  }
  if (s.windowHiddenByUser) {
    // The click that brings the window back is used up by it; the page does not go on under a
    // window that is still fading in.
    if (ConfirmTest()) ToggleWindowHidden(kWaitPause);
    return;
  }
  // A confirm or held Ctrl leaves the pause at once. Otherwise auto mode waits until more than
  // AutoDelay ms have gathered.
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
  if (s.windowHiddenByUser) {
    // Unlike the pause, bringing the window back here needs the cursor inside the game area.
    if (in.cursorInside && ConfirmTest()) ToggleWindowHidden(kWaitPageEnd);
    return;
  }
  // Only a completed page continues on a click; under Ctrl skip no voice is requested.
  if (s.typeResult == 1 && (ConfirmTest() || s.ctrlSkip)) {
    s.scriptWait = kWaitNone;
    Window().ShowWaitMarker(false);
    s.skipMode = false;
    if (!s.ctrlSkip) s.voicePending = true;
    return;
  }
  if (s.autoMode) {
    autoTimer_ += in.elapsedMs;
    if (autoTimer_ > AutoDelay()) {
      s.scriptWait = s.typeResult == 1 ? kWaitNone : kWaitTyping;
      s.voicePending = true;
      Window().ShowWaitMarker(false);
    }
  }
}

// Skips only lines before the furthest line read in this file, unless skipUnread is set. A
// complete page lets the script run, and anything else goes back to typing.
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
}

void StoryMode::TakeTarget(int choice) {
  ScriptState& s = State();
  // choiceTarget has five entries; the battle screen's timeout uses [4]. Taking a target also ends
  // any clickable block.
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
  // The choice screen is drawn each frame it runs, when a choices port is set.
  const bool decided = select_.Run(s.choice, in, *ports_.controls);
  if (ports_.choices != nullptr) ports_.choices->DrawSelect(s.choice);
  if (decided) TakeTarget(s.choice.choiceSel);
}

void StoryMode::RunBattleScreen(const StoryFrameInput& in) {
  ScriptState& s = State();
  // ports_.sound is dereferenced, so it must be set while a battle select runs.
  const bool decided = battle_.Run(s.choice, in, *ports_.controls, *ports_.sound);
  if (ports_.choices != nullptr) ports_.choices->DrawBattleSelect(s.choice, battle_);
  if (decided) TakeTarget(s.choice.choiceSel);
}

// Ends a script-driven hide: the script's flag now rules, and the page and the name window are
// cleared.
void StoryMode::FinishScriptHide() {
  ScriptState& s = State();
  s.scriptWait = kWaitNone;
  s.windowHiddenByScript = true;
  s.windowHiddenByUser = false;
  Window().Advance(-1);
  Window().ShowNameWindow(false);
}

void StoryMode::StoryFrame(const StoryFrameInput& in) {
  ScriptState& s = State();
  ScriptTextWindow& window = Window();

  // Ctrl skip ends a @wait at once, except in ending mode. Otherwise the timer ends once the
  // elapsed time reaches waitDuration.
  if (s.waitActive) {
    if (s.ctrlSkip && !s.endingMode) s.waitActive = false;
    s.waitElapsed += in.elapsedMs;
    if (s.waitElapsed >= s.waitDuration) s.waitActive = false;
  }
  pointerOverMenu_ = OverMenuButton(in);

  // The battle screen starts from its own state each time the interpreter opens it.
  if (s.scriptWait == kWaitBattleSelect && lastWait_ != kWaitBattleSelect) {
    battle_.Start(s.choice, ports_.engine->SaveData().localVar[99]);
  }

  const int dt = in.elapsedMs;
  switch (s.scriptWait) {
    case kWaitEnding: {
      ports_.view->DrawScene(dt);
      if (!storyEnded_) {
        // The ending fade runs at four times the frame time. Alpha is
        // endingTimer_*255/kEndingFadeEnd, capped at 255, so half of kEndingFadeEnd gives 127.
        // storyEnded_ makes EndStory run once.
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
      // Skip only advances while the window is shown and the pointer is off the menu button.
      if (!s.windowHiddenByUser && !pointerOverMenu_) SkipAdvance();
      DrawStory(in);
      break;
    case kWaitPageEnd:
      if (!s.windowHiddenByUser && !pointerOverMenu_) {
        // A page with textNoWait 1 goes on without a click.
        if (s.textNoWait == 1) {
          s.scriptWait = kWaitNone;
        } else if (s.skipMode) {
          SkipAdvance();
          // SkipAdvance returns to typing for an incomplete page; at page end the script is run
          // instead.
          if (s.scriptWait == kWaitTyping) s.scriptWait = kWaitNone;
        }
      }
      DrawStory(in);
      break;
    case kWaitScene:
      DrawStory(in);
      // sceneBusy is cleared by the effect events below, among others.
      if (!s.sceneBusy) s.scriptWait = kWaitNone;
      break;
    case kWaitSelect:
      DrawStory(in);
      RunChoiceScreen(in);
      break;
    case kWaitClickable:
      DrawStory(in);
      break;
    case kWaitChoiceScreen:
      // This form of the choice screen draws only the character layers, with no text window.
      ports_.view->DrawCharacters(dt);
      break;
    case kWaitHideFade:
      // The player's fade runs at 2 alpha per ms, about 128 ms from 255. At its end the saved wait
      // returns and the window counts as hidden.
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
      // The fade ends only above 256 and is then set to 255, about 129 ms from 0. The name window
      // is restored as it was at hiding.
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
      if (!ports_.view->IsWindowEffectActive()) FinishScriptHide();
      break;
    case kWaitWindowFxShow:
      DrawStory(in);
      if (!ports_.view->IsWindowEffectActive()) s.scriptWait = kWaitNone;
      break;
    case kWaitWindowHide:
      // The script's fades run at 1 alpha per ms, about 256 ms.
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

  // effectSpeed 1 makes the full-screen and raster effects run twice as fast.
  const bool fast = ports_.settings != nullptr && ports_.settings->effectSpeed == 1;
  const SceneEffectEvents events = ports_.view->UpdateSceneEffects(dt, fast);
  if (events.screenEffectEnded) {
    s.sceneBusy = false;
    if (s.scriptWait == kWaitScene) s.scriptWait = kWaitNone;
    // An effect that leaves the screen covered also hides the window for the script, at alpha 0
    // with an empty page.
    if (events.screenCovered) {
      s.textWindowAlpha = 0.0f;
      window.SetAlpha(0);
      s.windowHiddenByScript = true;
      window.Advance(-1);
      window.ShowNameWindow(false);
    }
  }
  if (events.rasterEnded) {
    s.sceneBusy = false;
    if (s.scriptWait == kWaitScene) s.scriptWait = kWaitNone;
  }
  // Lets the next frame see that the battle screen has just opened.
  lastWait_ = s.scriptWait;
}

}  // namespace advrun
