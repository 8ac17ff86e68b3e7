#pragma once
// The game's one window on SDL: an 800x600 client area centred on the work area, desktop full
// screen with the picture letterboxed, the event pump (close, focus, resize), the game cursor and
// vertical sync. Created hidden; shown once the devices exist.
#include <memory>
#include <string>
#include <string_view>

#include "platform/input/input_source.h"
#include "platform/window/cursor.h"
#include "platform/window/display_window.h"

struct SDL_Window;
union SDL_Event;

namespace advrun {

class SdlInputSource;

// What the game does with the window's events (the window procedure's cases).
class WindowEventHandler {
 public:
  virtual ~WindowEventHandler() = default;
  // The close box (or the desktop asking the program to end).
  virtual void OnCloseRequested() = 0;
  // Keyboard focus gained (true) or lost (false).
  virtual void OnActivate(bool active) = 0;
  // The client area changed size (window coordinates).
  virtual void OnResized(int width, int height) { (void)width, (void)height; }
};

class GameWindow final : public DisplayWindow, public CursorControl {
 public:
  static constexpr int kClientWidth = 800;
  static constexpr int kClientHeight = 600;

  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow() override;

  // Starts SDL's video, events and game controllers. False (with SDL's reason) without a display.
  static bool InitVideo(std::string* error);
  static void QuitVideo();

  // Creates the hidden window, titled `titleCp932`, ready for an OpenGL context (the caller sets
  // the GL attributes first). False when the window cannot be made.
  bool Create(std::string_view titleCp932, bool fullscreen, std::string* error);
  void Show();
  // Brings the window to the top and gives it the keyboard (another copy asked for it).
  void Raise();
  void Destroy();

  // Takes every waiting event: window events go to `handler`, input events to `input`.
  // Returns true when at least one event was taken.
  bool PumpEvents(WindowEventHandler& handler, SdlInputSource* input);

  // A position in window coordinates in frame pixels (outside the picture: outside 0..799/0..599).
  PointerPosition WindowToFrame(int windowX, int windowY) const;
  // Moves the system pointer over a frame pixel of the picture.
  void WarpPointer(PointerPosition framePixel) const;

  // The client area in window coordinates.
  void ClientSize(int& width, int& height) const;

  SDL_Window* Native() const { return window_; }
  unsigned Id() const;
  bool HasInputFocus() const;
  // Minimised or hidden: nothing of the picture can be seen.
  bool IsMinimized() const;

  // DisplayWindow
  bool DisplayFormatSupported() const override;
  bool SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() const override;

  // CursorControl
  CursorHandle LoadGameCursor() override;
  CursorHandle GetCursor() const override;
  void SetCursor(CursorHandle cursor) override;

 private:
  void CentreOnWorkArea();

  SDL_Window* window_ = nullptr;
  void* gameCursor_ = nullptr;  // SDL_Cursor
  CursorHandle current_ = kSystemCursor;
};

}  // namespace advrun
