#pragma once
// The system menu that slides in over the story from the right: save, load, settings and title,
// with the round button turned into a close button. Without save and load (a gallery script is
// playing) only settings and title exist. It stays open behind the screens it opens.
#include <array>
#include <functional>

#include "platform/input/game_frame.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun {

class CTEXTBOX;
class GraphicsContext;

class SystemMenu {
 public:
  enum Item { kSave = 0, kLoad = 1, kSettings = 2, kTitle = 3, kClose = 4 };
  static constexpr float kSlideInPerMs = 5.12f;
  static constexpr float kSlideOutPerMs = 2.56f;
  static constexpr float kOffScreen = 800.0f;

  struct Ports {
    // Save and load exist (a real story, not a gallery script).
    std::function<bool()> saveLoadEnabled;
    // Items 0-3 decided (the close button is handled here).
    std::function<void(int item)> act;
    std::function<void(int slot)> playSystemSound;
  };

  SystemMenu(GameFrame& frame, GraphicsContext& graphics, PictureSheet& pictures,
             CTEXTBOX& textWindow, Ports ports);

  // Slides in from the right with the cursor on the close button; the wait marker is hidden
  // until the menu has gone.
  void Open();
  // A new story, or the title: gone without sliding.
  void Reset();
  // SYSMENU_Proc: one frame of input, sliding and drawing.
  void Run(int elapsedMs);

  bool sysMenuOpen = false;
  int sysMenuSlide = 0;  // 1 sliding in, -1 sliding out, 0 still
  int sysMenuCursor = kClose;
  std::array<float, 4> itemX{};
  float closeAngle = 0;

 private:
  int FirstItem() const;
  bool Slide(int elapsedMs);
  void MoveCursor(bool& pointed);
  void Draw();
  void Act(int item);

  GameFrame& frame_;
  GraphicsContext& graphics_;
  PictureSheet& pictures_;
  CTEXTBOX& textWindow_;
  Ports ports_;
  bool savedMarker_ = false;
};

}  // namespace advrun
