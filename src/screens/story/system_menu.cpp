/*
 * Runs the story's system menu one frame at a time. Open or Reset sets the slide state. Run is
 * called every frame: it turns the round close button and advances the slide through Slide. Once
 * the items are still, MoveCursor may move the cursor; Run then draws the menu and hands a
 * decision to Act. sysMenuSlide is the shared state: 1 slides in, -1 slides out and closes the
 * menu once the items are off screen, and 0 takes input. The shown items start at FirstItem, so
 * every item loop and the cursor wrapping skip save and load when they are off.
 */
#include "screens/story/system_menu.h"

#include <algorithm>

#include "graphics/graphics_context.h"
#include "platform/input/key_codes.h"
#include "scene/text_window/text_box.h"
#include "screens/story/story_menu_pictures.h"
#include "sound/system_sounds.h"

namespace advrun {

using namespace story_menu;

SystemMenu::SystemMenu(GameFrame& frame, GraphicsContext& graphics, PictureSheet& pictures,
                       CTEXTBOX& textWindow, Ports ports)
    : frame_(frame),
      graphics_(graphics),
      pictures_(pictures),
      textWindow_(textWindow),
      ports_(std::move(ports)) {}

int SystemMenu::FirstItem() const {
  // An empty saveLoadEnabled port counts as false, so only settings and title (2 and 3) are shown.
  return ports_.saveLoadEnabled && ports_.saveLoadEnabled() ? kSave : kSettings;
}

void SystemMenu::Open() {
  sysMenuOpen = true;
  sysMenuSlide = 1;
  // The items start 600 px apart beyond the right edge, so at 5.12 px per ms each one arrives
  // about 117 ms after the one before it.
  itemX = {800.0f, 1400.0f, 2000.0f, 2600.0f};
  sysMenuCursor = kClose;
  // The marker's state is kept so Run shows it again after the slide-out only if it was shown
  // before Open.
  savedMarker_ = textWindow_.IsWaitMarkerShown();
  textWindow_.ShowWaitMarker(false);
}

void SystemMenu::Reset() {
  sysMenuOpen = false;
  sysMenuSlide = 0;
  sysMenuCursor = kClose;
}

// Moves the items; true while they are still on their way.
bool SystemMenu::Slide(int elapsedMs) {
  const float dt = static_cast<float>(elapsedMs);
  bool moving = false;
  for (int k = FirstItem(); k < 4; ++k) {
    float& x = itemX[static_cast<std::size_t>(k)];
    if (sysMenuSlide > 0) {
      const float rest = static_cast<float>(kItemRestLeft + kItemWidth * k);
      // Each item is clamped at its resting place, and moving stays true while any item has not
      // reached it.
      x = std::max(rest, x - kSlideInPerMs * dt);
      moving = moving || x > rest;
    } else {
      // Sliding out is half as fast, and every item stops at the right edge, 800.
      x = std::min(kOffScreen, x + kSlideOutPerMs * dt);
      moving = moving || x < kOffScreen;
    }
  }
  return moving;
}

void SystemMenu::MoveCursor(bool& pointed) {
  CInput& keys = frame_.Input();
  const int first = FirstItem();
  if (keys.KeyPressed(DIK_LEFT)) {
    --sysMenuCursor;
    // Left from the first item wraps to the close button, and right from close wraps back to the
    // first item.
    if (sysMenuCursor < first) sysMenuCursor = kClose;
  }
  if (keys.KeyPressed(DIK_RIGHT)) {
    ++sysMenuCursor;
    if (sysMenuCursor > kClose) sysMenuCursor = first;
  }
  const int px = frame_.cursorPos.x;
  const int py = frame_.cursorPos.y;
  // The pointer only takes the cursor strictly inside the item band. The last item whose span
  // holds px wins, and pointed lets a click decide it.
  if (!frame_.cursorInside || py <= kItemTop || py >= kItemBottom) return;
  for (int k = first; k < 4; ++k) {
    const float x = itemX[static_cast<std::size_t>(k)];
    if (px > x && px < x + kItemWidth) {
      sysMenuCursor = k;
      pointed = true;
    }
  }
}

void SystemMenu::Run(int elapsedMs) {
  const bool question = frame_.confirmOpen;
  const int px = frame_.cursorPos.x;
  const int py = frame_.cursorPos.y;
  bool pointed = false;
  // Pointing at the round button puts the cursor on close, even while the items slide.
  if (!question && frame_.cursorInside && kMenuButtonRect.ContainsStrictly(px, py)) {
    sysMenuCursor = kClose;
    pointed = true;
  }
  const bool closeLit = sysMenuCursor == kClose && !question;
  if (closeLit) {
    // The close button turns only while it is lit, and the angle is kept below 360.
    closeAngle += kTurnPerMs * static_cast<float>(elapsedMs);
    while (closeAngle >= 360.0f) closeAngle -= 360.0f;
  }

  // Slide returns false once the items rest: sliding in becomes still, and sliding out closes the
  // menu.
  if (sysMenuSlide != 0 && !Slide(elapsedMs)) {
    if (sysMenuSlide < 0) {
      sysMenuOpen = false;
      sysMenuSlide = 0;
      if (savedMarker_) textWindow_.ShowWaitMarker(true);
      // The click flags are cleared so the click that closed the menu is not also taken by the
      // story this frame.
      frame_.leftClick = frame_.rightClick = false;
      frame_.Input().MouseClicked(0);
      frame_.Input().MouseClicked(1);
      return;
    }
    sysMenuSlide = 0;
  }
  // Keys and the pointer move the cursor only while the items are still and no question is open.
  if (sysMenuSlide == 0 && !question) MoveCursor(pointed);

  graphics_.UnbindTexture();
  pictures_.DrawRotated(graphics_, kCloseButton[closeLit ? 1 : 0], kMenuButtonRect.left,
                        kMenuButtonRect.top, closeAngle, closeLit ? 255 : kIdleAlpha);
  for (int k = FirstItem(); k < 4; ++k) {
    pictures_.Draw(graphics_, kMenuItems[k][sysMenuCursor == k ? 1 : 0],
                   itemX[static_cast<std::size_t>(k)], kItemTop);
  }

  // Decisions wait for the slide to end, though the items are drawn during it.
  if (sysMenuSlide != 0 || question) return;
  if (!frame_.windowActive || frame_.AltEnterHeld()) return;
  CInput& keys = frame_.Input();
  // Backspace, Escape or a right click inside the window closes the menu as if close were chosen.
  if (keys.KeyPressed(DIK_BACK) || (frame_.cursorInside && frame_.rightClick) ||
      keys.KeyPressed(DIK_ESCAPE)) {
    sysMenuCursor = kClose;
    Act(kClose);
    return;
  }
  // A mouse decision needs the pointer on an item or the round button this frame. Otherwise a
  // keyboard decision acts on the cursor's item, and only one of the two can act.
  const bool byMouse = pointed && frame_.IsTriggered(kTriggerConfirm, &kMouseOnly);
  const bool byKey = !byMouse && frame_.IsTriggered(kTriggerConfirm, &kKeyboardOnly);
  if (byMouse || byKey) Act(sysMenuCursor);
}

void SystemMenu::Act(int item) {
  if (item == kClose) {
    if (ports_.playSystemSound) ports_.playSystemSound(kSystemSoundCancel);
    // Close only starts the slide-out; sysMenuOpen stays true until Run sees the items off screen.
    sysMenuSlide = -1;
    frame_.leftClick = frame_.rightClick = false;
    return;
  }
  if (ports_.playSystemSound) ports_.playSystemSound(kSystemSoundOk);
  // Other items play the ok sound and keep the menu open.
  if (ports_.act) ports_.act(item);
}

}  // namespace advrun
