#pragma once
// The story mode of the game (GM_STORY): ScriptStep in the logic phase and StoryFrame in the
// drawing phase of every frame. Together they turn the interpreter's wait state into what the
// player sees: the page typed at the chosen speed, clicks that complete and then continue it,
// pause marks, hiding the text window, skip, Ctrl and auto modes, @wait, the window fades and
// effects, the choices and the ending fade.
#include <cstdint>

#include "screens/story/choice_screens.h"
#include "screens/story/story_ports.h"

namespace advrun {

class ScriptEngine;
class ScriptTextWindow;
struct SYSTEMDATA;
struct ScriptState;

class StoryMode {
 public:
  struct Ports {
    ScriptEngine* engine = nullptr;
    StoryControls* controls = nullptr;
    StoryView* view = nullptr;
    StorySound* sound = nullptr;
    ChoicePainter* choices = nullptr;
    const SYSTEMDATA* settings = nullptr;
  };

  // The menu button of the story overlay: clicks over it belong to the overlay.
  static constexpr Rect kMenuButton{752, 412, 784, 444};
  static constexpr int kAutoDelays[8] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
  static constexpr int kEndingFadeEnd = 300;

  explicit StoryMode(const Ports& ports);

  // Logic phase.
  void ScriptStep(const StoryFrameInput& in);
  // Drawing phase, after ScriptStep in the same frame.
  void StoryFrame(const StoryFrameInput& in);

  // A new story starts (from a title, --script or a gallery): timers and modes back to rest.
  void Reset();

  // Auto mode switched by the player: the wait starts over.
  void RestartAutoTimer() { autoTimer_ = 0; }

  int TypeTimer() const { return typeTimer_; }
  int AutoTimer() const { return autoTimer_; }
  int EndingTimer() const { return endingTimer_; }
  bool StoryEnded() const { return storyEnded_; }
  bool PointerOverMenu() const { return pointerOverMenu_; }
  const BattleSelectScreen& BattleScreen() const { return battle_; }
  // The clickable screen: the region with an entry under the pointer (0 none) and its entry's int.
  int ClickableHoverRegion() const { return clickHoverRegion_; }
  int ClickableHoverValue() const { return clickHoverValue_; }

 private:
  ScriptState& State();
  ScriptTextWindow& Window();
  int AutoDelay() const;

  bool WindowShown();
  bool OverMenuButton(const StoryFrameInput& in);
  bool AltEnterBlocks(const StoryFrameInput& in) const { return in.altEnter; }
  // Right click in the game area, Escape, Tab or a Shift key.
  bool HideTest(const StoryFrameInput& in);
  // Only the click and Escape part of the hide test (what stops skip mode).
  bool ClickOrEscape(const StoryFrameInput& in);
  bool ConfirmTest();
  void ToggleWindowHidden(int returnState);
  void ContinueVoice();

  void StepTyping(const StoryFrameInput& in);
  void StepPause(const StoryFrameInput& in);
  void StepPageEnd(const StoryFrameInput& in);
  void ContinueFromPause(bool viaCtrl);

  void DrawStory(const StoryFrameInput& in);
  void SkipAdvance();
  void RunChoiceScreen(const StoryFrameInput& in);
  void RunBattleScreen(const StoryFrameInput& in);
  void TakeTarget(int choice);
  // Wait state 6: the region under the pointer, the sounds of pointing and choosing, and the
  // decision that sends the story into the region's current entry.
  void RunClickableScreen(const StoryFrameInput& in);
  void FinishScriptHide();

  Ports ports_;
  SelectScreen select_;
  BattleSelectScreen battle_;

  int typeTimer_ = 0;
  int autoTimer_ = 0;
  bool savedNameWindow_ = false;
  int endingTimer_ = 0;
  bool storyEnded_ = false;
  bool pointerOverMenu_ = false;
  int lastWait_ = 0;
  int clickHoverRegion_ = 0;
  int clickHoverValue_ = -1;
};

}  // namespace advrun
