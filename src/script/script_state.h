#pragma once
// The interpreter's part of the game state: the wait state the story frame acts on, the timers and
// flags the commands set, the speaker table, the current page and the choice data. The story
// frame and the choice screens read and write these fields; the subsystems the interpreter drives
// never do: the story asks them (IsBusy) and updates the state itself.
#include <array>
#include <string>
#include <vector>

#include "script/save_data.h"

namespace advrun {

// Values of scriptWait: what the story waits for before the interpreter runs again.
enum ScriptWaitState {
  kWaitNone = 0,       // the interpreter may run
  kWaitTyping = 1,     // @text: the page is being typed
  kWaitPause = 2,      // a click at a pause mark inside the page
  kWaitPageEnd = 3,    // @keywait or the end of a page
  kWaitScene = 4,      // a timed scene operation (sceneBusy)
  kWaitSelect = 5,     // @select
  kWaitClickable = 6,  // "]" at the end of a clickable block
  kWaitChoiceScreen = 7,
  kWaitHideFade = 10,
  kWaitShowFade = 11,
  kWaitWindowFxHide = 12,
  kWaitWindowFxShow = 13,
  kWaitWindowHide = 14,
  kWaitWindowShow = 15,
  kWaitBattleSelect = 50,
  kWaitEnding = 999,
};

constexpr int kTextSpeedTable[8] = {250, 175, 100, 66, 33, 15, 5, 0};

// The page set up by the last @text.
struct TextPage {
  int nameNumber = 0;
  std::string name;
  std::vector<std::string> lines;  // at most three
  bool complete = false;           // its closing "}" was found
  int historyIndex = -1;           // its entry in the rollback history
};

struct ChoiceData {
  std::array<std::string, 4> choiceText;
  std::array<std::string, 5> choiceTarget;  // [4]: the timeout target of @battle_select
  std::array<int, 4> choiceValue = {};      // @battle_select thresholds
  int choiceCount = 0;
  int choiceSel = 0;
  int battleLimit = 0;    // ms
  int battleElapsed = 0;  // ms
};

struct ScriptState {
  int scriptWait = kWaitNone;
  bool sceneBusy = false;
  bool bgScrollSync = false;  // @bg_scroll / @bg_sync: the story waits for the scroll to end

  bool waitActive = false;
  int waitElapsed = 0;
  int waitDuration = 0;

  int screenEffectKind = 0;  // of the last full-screen effect started

  bool endingMode = false;
  int textNoWait = 0;
  int textCount = 0;
  int textSpeed = 0;
  int typeResult = 0;

  std::array<CharNameEntry, kCharNameCount> charNameTable = {};

  bool windowHiddenByScript = false;
  bool windowHiddenByUser = false;
  float textWindowAlpha = 255.0f;
  int savedWait = 0;

  bool skipMode = false;
  bool autoMode = false;
  bool ctrlSkip = false;

  bool rollbackEnabled = true;
  bool clickableScope = false;
  int scriptOrigin = 0;  // GM_CGMODE / GM_OMOIDEMODE: where the end of the script returns

  std::vector<bool> ifStack;

  // Live sound state copied into SAVEDATA by each page.
  std::string bgmName;
  bool bgmPlaying = false;
  bool bgmLoop = false;
  std::array<std::string, kSoundEffectChannels> seNames;
  std::array<bool, kSoundEffectChannels> sePlaying = {};
  std::array<bool, kSoundEffectChannels> seLooping = {};

  TextPage page;
  ChoiceData choice;
};

// The default speaker entry: no name, white text, no name window.
CharNameEntry DefaultCharName();

}  // namespace advrun
