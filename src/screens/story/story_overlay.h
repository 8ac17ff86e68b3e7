#pragma once
// What the story shows and offers over its scene every frame (STORYMENU_Proc): the text window,
// the round menu button that opens the system menu, the auto and skip buttons, and the shortcut
// keys (Backspace the menu, 1 save, 2 load, 3 skip, 4 auto; Page Up, keypad 9 or the wheel turned
// forward the text history). Nothing of it exists while the text
// window is hidden; nothing but the window while the story runs one of its special states.
#include <functional>

#include "platform/input/game_frame.h"
#include "screens/story/system_menu.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun {

class CPackFile;
class CTEXTBOX;
class GraphicsContext;
class StoryMode;
struct ScriptState;

class StoryOverlay {
 public:
  enum Item { kNone = 0, kOpenMenu = 1, kAuto = 2, kSkip = 3, kSave = 4, kLoad = 5 };

  struct Ports {
    std::function<bool()> saveLoadEnabled;
    // Opens the save (true) or load (false) screen, back into the story when it closes.
    std::function<void(bool save)> openSaveLoad;
    std::function<void()> openSettings;
    // The question "タイトルに戻りますか？".
    std::function<void()> askReturnToTitle;
    std::function<void(int slot)> playSystemSound;
    // The text history over the story; false when it cannot open (fewer than two pages).
    std::function<bool()> openHistory;
  };

  StoryOverlay(GameFrame& frame, GraphicsContext& graphics, ScriptState& state,
               CTEXTBOX& textWindow, StoryMode& storyMode, Ports ports);

  // SYSTEM\menu.png, at the resource initialisation (and again on each return to the title).
  void LoadPictures(const CPackFile& systemPackage);
  void Release();
  // A new story or the title: the menu gone, the button at rest.
  void Reset();

  // One frame, drawn where the story draws its text window.
  void Run(int elapsedMs);

  // The story waits while the system menu is open (or sliding).
  bool HoldsStory() const { return menu_.sysMenuOpen; }
  SystemMenu& Menu() { return menu_; }
  float MenuButtonAngle() const { return menuAngle_; }

 private:
  bool OpenHistoryOnRequest();
  int PointedItem(bool overMenu) const;
  int KeyItem();
  void Act(int item);
  void ActInMenu(int item);
  void DrawButtons(bool overMenu, int pointed);

  GameFrame& frame_;
  GraphicsContext& graphics_;
  ScriptState& state_;
  CTEXTBOX& textWindow_;
  StoryMode& storyMode_;
  Ports ports_;
  PictureSheet pictures_;
  SystemMenu menu_;
  float menuAngle_ = 0;
};

}  // namespace advrun
