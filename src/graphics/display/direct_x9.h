#pragma once
// The display object: the renderer in a window or full screen (or off-screen in headless runs),
// the frame clock, the quit flag, the game it runs and the input it samples. One frame per idle
// pass of the main loop: input, clear to opaque black, the game's Dispatch inside the scene,
// present, then the window/full-screen switch or the quit the frame asked for.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock/clock.h"
#include "platform/render/renderer.h"

namespace advrun {

class CInput;
class DisplayClient;
class DisplayWindow;

class CDirectX9 {
 public:
  // Posts the end of the main loop with an exit code (the quit message).
  using PostQuit = std::function<void(int exitCode)>;

  CDirectX9() = default;
  CDirectX9(const CDirectX9&) = delete;
  CDirectX9& operator=(const CDirectX9&) = delete;

  // Wiring, before Create: the game, the input, the clock and the quit hook (none owned).
  void Attach(DisplayClient* client, CInput* input, Clock* clock, PostQuit postQuit);

  // Takes the renderer made for `window` (null window: headless). False, with its message, when
  // the desktop's colour depth is unusable or no renderer could be made.
  bool Create(DisplayWindow* window, std::unique_ptr<render::Renderer> renderer, bool windowed);
  // Once after Create: the game's resource initialisation.
  bool Initialize();
  // One frame: -1 when there is no device, else 0.
  int Frame();
  // Rebuilds device resources (after a lost device).
  void ResetDevice();
  // Window <-> full screen. False when the switch was abandoned.
  bool ToggleFullscreen();
  // Releases everything; always true. A screenshot path set before is written from the last frame.
  bool Shutdown();

  // Back to the state after construction (a new run in the same process: tests).
  void Reset();

  // The game ends after the current frame.
  void RequestQuit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }
  bool Created() const { return created; }
  bool Windowed() const { return windowed; }
  bool DeviceReady() const { return deviceReady; }
  std::uint32_t CurrentFrameTime() const { return currentFrameTime; }
  render::Renderer* Device() const { return renderer_.get(); }
  // The window pointer mapping changed size (resize events of a window backend).
  void OnWindowResized(int width, int height);

  // Writes the finished frame as a PNG when the device is released (--screenshot).
  void SetShutdownScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  // Reads the last finished frame into `argb` (800x600). False without a device.
  bool CaptureFrame(std::vector<std::uint32_t>& argb);

 private:
  bool created = false;
  bool windowed = true;
  bool deviceReady = false;
  bool initPending = true;
  std::uint32_t lastFrameTime = 0;
  std::uint32_t currentFrameTime = 0;
  bool quitRequested = false;

  DisplayWindow* window_ = nullptr;
  std::unique_ptr<render::Renderer> renderer_;
  DisplayClient* client_ = nullptr;
  CInput* input_ = nullptr;
  Clock* clock_ = nullptr;
  PostQuit postQuit_;
  std::string screenshotPath_;
};

// The one display object of the program. Subsystems are handed the pieces they need (the
// renderer, the frame state) rather than this global.
extern CDirectX9 gDirectX9;

}  // namespace advrun
