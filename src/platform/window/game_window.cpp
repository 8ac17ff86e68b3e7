/*
 * Wraps the game's single SDL window. InitVideo must succeed before Create, which makes a hidden
 * OpenGL-ready window of 800x600 (or desktop full screen) and centres it when windowed; Show makes
 * it visible later. PumpEvents drains SDL's queue, giving every event to the input source and this
 * window's close, focus and resize events to the handler. Pointer positions are translated through
 * the letterbox mapping at the current window size. The game cursor is built once and kept until
 * Destroy, which the destructor also calls.
 */
#include "platform/window/game_window.h"

#include <SDL.h>

#include "platform/core/text/encoding.h"
#include "platform/input/sdl_input_source.h"
#include "platform/window/game_cursor_picture.h"
#include "platform/window/letterbox.h"

namespace advrun {

GameWindow::~GameWindow() { Destroy(); }

bool GameWindow::InitVideo(std::string* error) {
  // On failure nothing was started, so there is nothing to quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Without a desktop SDL falls back to drivers that show nothing; a player would see a program
  // that runs and no window. Those drivers count only when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  // An SDL_VIDEODRIVER that is set but empty counts as not set.
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(requested && *requested)) {
    if (error) *error = "no display";
    // Quits the subsystems started above, so a failed InitVideo leaves them stopped.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  // Controllers are optional: the game opens one if it can and reads nothing from it.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  return true;
}

void GameWindow::QuitVideo() {
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool GameWindow::Create(std::string_view titleCp932, bool fullscreen, std::string* error) {
  // A second Create first frees the previous window and cursor.
  Destroy();
  const std::string title = Cp932ToUtf8(titleCp932);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             kClientWidth, kClientHeight, flags);
  if (!window_) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Desktop full screen covers the whole display, so only a windowed window is positioned.
  if (!fullscreen) CentreOnWorkArea();
  return true;
}

void GameWindow::CentreOnWorkArea() {
  // The client area's top-left at (work-area right / 2 - 400, work-area bottom / 2 - 300), the
  // halving truncated, as the game has always placed its window.
  int display = SDL_GetWindowDisplayIndex(window_);
  // A negative index means SDL could not tell the display; the first display is used instead.
  if (display < 0) display = 0;
  SDL_Rect area{0, 0, kClientWidth, kClientHeight};
  // If both bounds queries fail, `area` keeps 0, 0, 800, 600 and the window lands at (0, 0). A
  // 1920x1040 work area at the origin gives (560, 220).
  if (SDL_GetDisplayUsableBounds(display, &area) != 0) SDL_GetDisplayBounds(display, &area);
  const int right = area.x + area.w;
  const int bottom = area.y + area.h;
  SDL_SetWindowPosition(window_, right / 2 - kClientWidth / 2, bottom / 2 - kClientHeight / 2);
}

void GameWindow::Show() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void GameWindow::Raise() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  // Unlike Show, this also restores a minimised window.
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

void GameWindow::Destroy() {
  // The default cursor is set before the game cursor is freed, so SDL is never left showing a
  // freed cursor.
  if (gameCursor_) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(static_cast<SDL_Cursor*>(gameCursor_));
    gameCursor_ = nullptr;
  }
  current_ = kSystemCursor;
  // Both pointers are nulled, so a later Destroy or the destructor does nothing more.
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

bool GameWindow::PumpEvents(WindowEventHandler& handler, SdlInputSource* input) {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    any = true;
    // The input source sees every event, window events included, before the handler's dispatch.
    if (input) input->HandleEvent(event);
    switch (event.type) {
      case SDL_QUIT:
        handler.OnCloseRequested();
        break;
      case SDL_WINDOWEVENT:
        // Window events from other windows are dropped. With no window, all window events are
        // taken.
        if (window_ && event.window.windowID != SDL_GetWindowID(window_)) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            handler.OnCloseRequested();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            handler.OnActivate(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            handler.OnActivate(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // data1 and data2 carry the new width and height in window coordinates.
            handler.OnResized(event.window.data1, event.window.data2);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  // True even when no event concerned this window.
  return any;
}

void GameWindow::ClientSize(int& width, int& height) const {
  width = kClientWidth;
  height = kClientHeight;
  // Without a window, the 800x600 client size is reported.
  if (window_) SDL_GetWindowSize(window_, &width, &height);
}

PointerPosition GameWindow::WindowToFrame(int windowX, int windowY) const {
  int width = kClientWidth, height = kClientHeight;
  if (window_) SDL_GetWindowSize(window_, &width, &height);
  // With the fallback size the letterbox is exactly 800x600 at the origin, so the mapping returns
  // the coordinates unchanged.
  return WindowToFramePixels(windowX, windowY, width, height);
}

void GameWindow::WarpPointer(PointerPosition framePixel) const {
  if (!window_) return;
  int width = kClientWidth, height = kClientHeight;
  SDL_GetWindowSize(window_, &width, &height);
  // Aims at the middle of the frame pixel's area in the window.
  const PointerPosition at = FrameToWindowPixels(framePixel.x, framePixel.y, width, height);
  SDL_WarpMouseInWindow(window_, at.x, at.y);
}

unsigned GameWindow::Id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

bool GameWindow::HasInputFocus() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool GameWindow::IsMinimized() const {
  // A hidden window counts as minimised too.
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool GameWindow::DisplayFormatSupported() const {
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (display < 0) display = 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
  const int bits = SDL_BITSPERPIXEL(mode.format);
  // Desktop modes of 16, 24 or 32 bits per pixel are accepted.
  return bits == 16 || bits == 24 || bits == 32;
}

bool GameWindow::SetFullscreen(bool fullscreen) {
  if (!window_) return false;
  // Entering full screen needs no resize, since desktop full screen fills the display.
  if (fullscreen) return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
  // Leaving full screen, the 800x600 size and the centred position are set again explicitly before
  // the window is shown.
  SDL_SetWindowSize(window_, kClientWidth, kClientHeight);
  CentreOnWorkArea();
  SDL_ShowWindow(window_);
  return true;
}

bool GameWindow::IsFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

CursorHandle GameWindow::LoadGameCursor() {
  if (!gameCursor_) {
    auto pixels = DrawGameCursorPicture();
    // The surface refers to `pixels` rather than owning them, so it is freed before `pixels` goes
    // out of scope.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kGameCursorSize, kGameCursorSize, 32,
                                           kGameCursorSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return kSystemCursor;
    // If this fails, gameCursor_ stays null: the call returns 0, the system cursor, and the next
    // call tries again.
    gameCursor_ = SDL_CreateColorCursor(surface, kGameCursorHotX, kGameCursorHotY);
    SDL_FreeSurface(surface);
  }
  // The SDL_Cursor pointer itself serves as the handle, and SetCursor casts it back.
  return reinterpret_cast<CursorHandle>(gameCursor_);
}

CursorHandle GameWindow::GetCursor() const { return current_; }

void GameWindow::SetCursor(CursorHandle cursor) {
  current_ = cursor;
  SDL_Cursor* sdlCursor =
      cursor == kSystemCursor ? SDL_GetDefaultCursor() : reinterpret_cast<SDL_Cursor*>(cursor);
  SDL_SetCursor(sdlCursor);
}

}  // namespace advrun
