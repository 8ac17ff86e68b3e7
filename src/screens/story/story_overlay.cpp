/*
 * Draws the text window and, outside the story's special waits, the menu, auto and skip buttons,
 * then turns a shortcut key or a confirm on a pointed button into an action. Each frame Run checks
 * in order: a hidden window, a history request, the window drawing, a special wait, an open system
 * menu and an open question; only then are the buttons drawn and input read. Act toggles the modes
 * in the shared ScriptState or calls the ports, and the system menu reports its items through
 * ActInMenu, which reuses Act for save and load.
 */
#include "screens/story/story_overlay.h"

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "platform/input/key_codes.h"
#include "scene/text_window/text_box.h"
#include "screens/story/story_menu_pictures.h"
#include "screens/story/story_mode.h"
#include "script/script_state.h"
#include "sound/system_sounds.h"

namespace advrun {

using namespace story_menu;

namespace {

// States from 10 up are the story's own (window fades, effects, the ending): no buttons then.
constexpr int kFirstSpecialWait = 10;

}  // namespace

// menu_ is declared after ports_ and pictures_, so it is built from the port functions ports_
// already holds; the lambda hands the menu's chosen items to ActInMenu.
StoryOverlay::StoryOverlay(GameFrame& frame, GraphicsContext& graphics, ScriptState& state,
                           CTEXTBOX& textWindow, StoryMode& storyMode, Ports ports)
    : frame_(frame),
      graphics_(graphics),
      state_(state),
      textWindow_(textWindow),
      storyMode_(storyMode),
      ports_(std::move(ports)),
      menu_(frame, graphics, pictures_, textWindow,
            SystemMenu::Ports{ports_.saveLoadEnabled, [this](int item) { ActInMenu(item); },
                              ports_.playSystemSound}) {}

void StoryOverlay::LoadPictures(const CPackFile& systemPackage) {
  pictures_.Load(graphics_, systemPackage, kPictureName);
}

void StoryOverlay::Release() { pictures_.Release(); }

void StoryOverlay::Reset() {
  menu_.Reset();
  menuAngle_ = 0;
}

void StoryOverlay::Run(int elapsedMs) {
  if (state_.windowHiddenByScript || state_.windowHiddenByUser) return;
  // An opened history takes the whole frame, and the text window is not drawn under it.
  if (OpenHistoryOnRequest()) return;
  textWindow_.Draw(elapsedMs);
  // From state 10 up only the window is drawn: no button appears and no input is read.
  if (state_.scriptWait >= kFirstSpecialWait) return;
  if (menu_.sysMenuOpen) {
    menu_.Run(elapsedMs);
    return;
  }
  if (frame_.confirmOpen) return;

  const int px = frame_.cursorPos.x;
  const int py = frame_.cursorPos.y;
  const bool overMenu = frame_.cursorInside && kMenuButtonRect.ContainsStrictly(px, py);
  if (overMenu) {
    // The button turns only while pointed at; the angle grows with the frame's time and the loop
    // keeps it below 360 degrees.
    menuAngle_ += kTurnPerMs * static_cast<float>(elapsedMs);
    while (menuAngle_ >= 360.0f) menuAngle_ -= 360.0f;
  }
  const int pointed = PointedItem(overMenu);
  DrawButtons(overMenu, pointed);

  if (!frame_.windowActive || frame_.AltEnterHeld()) return;
  // A shortcut key wins over the pointer: with 3 pressed, skip toggles and a confirm in the same
  // frame is not acted on.
  if (const int key = KeyItem(); key != kNone) {
    Act(key);
    return;
  }
  // A pointer item needs the pointer on it: a confirm elsewhere belongs to the text.
  if (pointed == kNone) return;
  const bool byMouse = frame_.IsTriggered(kTriggerConfirm, &kMouseOnly);
  // The keyboard confirm is tested only when the mouse gave none; either way the pointed item acts
  // once.
  const bool byKey = !byMouse && frame_.IsTriggered(kTriggerConfirm, &kKeyboardOnly);
  if (byMouse || byKey) Act(pointed);
}

// True only when the history actually opened; when the port refuses, Run goes on and draws the
// window as usual.
bool StoryOverlay::OpenHistoryOnRequest() {
  // Not over the menu, the story's own states or a running effect (state 4): the page on screen
  // must be the one the history's newest entry belongs to.
  if (menu_.sysMenuOpen || state_.scriptWait >= kFirstSpecialWait ||
      state_.scriptWait == kWaitScene || !ports_.openHistory) {
    return false;
  }
  CInput& keys = frame_.Input();
  const bool pageUp = keys.KeyPressed(DIK_PRIOR);
  const bool keypad9 = keys.KeyPressed(DIK_NUMPAD9);
  // Any forward wheel movement counts, however small.
  const bool wheelForward = keys.GetWheel() > 0;
  if (!pageUp && !keypad9 && !wheelForward) return false;
  return ports_.openHistory();
}

int StoryOverlay::PointedItem(bool overMenu) const {
  if (overMenu) return kOpenMenu;
  if (!frame_.cursorInside) return kNone;
  const int px = frame_.cursorPos.x;
  const int py = frame_.cursorPos.y;
  if (kAutoRect.ContainsStrictly(px, py)) return kAuto;
  // Inside a clickable scope the skip button is not drawn, so its rectangle is not pointable
  // either.
  if (!state_.clickableScope && kSkipRect.ContainsStrictly(px, py)) return kSkip;
  return kNone;
}

int StoryOverlay::KeyItem() {
  CInput& keys = frame_.Input();
  if (keys.KeyPressed(DIK_BACK)) return kOpenMenu;
  if (keys.KeyPressed(DIK_1)) return kSave;
  if (keys.KeyPressed(DIK_2)) return kLoad;
  if (keys.KeyPressed(DIK_3)) return kSkip;
  if (keys.KeyPressed(DIK_4)) return kAuto;
  return kNone;
}

void StoryOverlay::DrawButtons(bool overMenu, int pointed) {
  graphics_.UnbindTexture();
  // Pointed at, the menu button shows its second picture fully opaque; otherwise it shows the
  // first at kIdleAlpha.
  pictures_.DrawRotated(graphics_, kMenuButton[overMenu ? 1 : 0], kMenuButtonRect.left,
                        kMenuButtonRect.top, menuAngle_, overMenu ? 255 : kIdleAlpha);
  pictures_.Draw(graphics_, kAutoButton[state_.autoMode ? 1 : 0], kAutoRect.left, kAutoRect.top,
                 0xFFFFFF, pointed == kAuto ? 255 : kButtonIdleAlpha);
  if (!state_.clickableScope) {
    pictures_.Draw(graphics_, kSkipButton[state_.skipMode ? 1 : 0], kSkipRect.left, kSkipRect.top,
                   0xFFFFFF, pointed == kSkip ? 255 : kButtonIdleAlpha);
  }
}

void StoryOverlay::Act(int item) {
  switch (item) {
    case kOpenMenu:
      menu_.Open();
      break;
    case kAuto:
      state_.autoMode = !state_.autoMode;
      // Switching auto either way restarts the story's auto wait from zero.
      storyMode_.RestartAutoTimer();
      break;
    case kSkip:
      state_.skipMode = !state_.skipMode;
      // Toggling skip either way also ends auto mode.
      state_.autoMode = false;
      break;
    case kSave:
    case kLoad:
      // A gallery script is no story to save or to leave for a save.
      if (!ports_.saveLoadEnabled || !ports_.saveLoadEnabled()) break;
      if (ports_.openSaveLoad) {
        ports_.openSaveLoad(item == kSave);
      } else {
        LogLine(kLogError, "story menu: there is no save/load screen");
      }
      break;
    default:
      break;
  }
}

void StoryOverlay::ActInMenu(int item) {
  switch (item) {
    case SystemMenu::kSave:
      Act(kSave);
      break;
    case SystemMenu::kLoad:
      Act(kLoad);
      break;
    case SystemMenu::kSettings:
      if (ports_.openSettings) {
        ports_.openSettings();
      } else {
        LogLine(kLogError, "story menu: there is no settings screen");
      }
      break;
    case SystemMenu::kTitle:
      // Ignored while a question is already open, so a second title request asks nothing more.
      if (!frame_.confirmOpen && ports_.askReturnToTitle) ports_.askReturnToTitle();
      break;
    default:
      break;
  }
}

}  // namespace advrun
