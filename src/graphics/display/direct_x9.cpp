/*
 * Runs the game's frames on a renderer it owns, with the client, input and clock attached
 * beforehand and not owned. The order is Attach, Create (which builds the client's device
 * resources), Initialize once, and then Frame on each idle pass. Frame samples input, then wraps
 * the client's Dispatch between BeginFrame and Present. It carries out a requested window switch
 * or quit only after the frame is presented. deviceReady is cleared around every release and
 * rebuild of device resources, and Frame skips drawing while it is false.
 */
#include "graphics/display/direct_x9.h"

#include "app/base/log.h"
#include "graphics/display/display_client.h"
#include "graphics/frame_png.h"
#include "platform/core/text/encoding.h"
#include "platform/input/input.h"
#include "platform/window/display_window.h"
#include "platform/window/message_box.h"

namespace advrun {

CDirectX9 gDirectX9;

namespace {

// The message text is converted once and kept in a static, then shown in an OK box.
void ShowUnsupportedDisplayFormat() {
  static const std::string kText = Sjis(
      "16bit/32bit色モード以外でDirectXは動作できません\n"
      "画面モードを変更するか、フルスクリーンで起動してください");
  ShowMessageBox(kText, "", MessageBoxStyle::kOk);
}

}  // namespace

void CDirectX9::Attach(DisplayClient* client, CInput* input, Clock* clock, PostQuit postQuit) {
  client_ = client;
  input_ = input;
  clock_ = clock;
  postQuit_ = std::move(postQuit);
}

bool CDirectX9::Create(DisplayWindow* window, std::unique_ptr<render::Renderer> renderer,
                       bool windowedMode) {
  if (window && !window->DisplayFormatSupported()) {
    ShowUnsupportedDisplayFormat();
    return false;
  }
  if (!renderer) {
    static const std::string kText = Sjis("DirectXデバイスの作成に失敗しました");
    ShowMessageBox(kText, "", MessageBoxStyle::kOk);
    return false;
  }
  renderer_ = std::move(renderer);
  window_ = window;
  windowed = windowedMode;
  created = true;
  deviceReady = true;
  // Seeding lastFrameTime here makes the first Frame's elapsed time count from Create rather than
  // from 0.
  lastFrameTime = currentFrameTime = clock_ ? clock_->NowMs() : 0;
  if (client_) client_->CreateDeviceResources(*renderer_);
  return true;
}

bool CDirectX9::Initialize() {
  if (!initPending || !created) return false;
  initPending = false;
  if (client_) client_->InitializeResources(*renderer_);
  return true;
}

int CDirectX9::Frame() {
  if (!created) return -1;
  if (clock_) clock_->OnFrame();
  const std::uint32_t now = clock_ ? clock_->NowMs() : 0;
  // Unsigned subtraction, so elapsed stays correct when the millisecond clock wraps past its
  // 32-bit limit.
  const std::uint32_t elapsed = now - lastFrameTime;
  currentFrameTime = lastFrameTime = now;

  // Input is sampled even on frames skipped for an unready device.
  if (input_) {
    input_->UpdateKeyboard();
    input_->UpdateMouse();
    input_->UpdateControllers();
  }
  // Our renderers never lose their device; a reset in progress still skips the frame.
  if (!deviceReady) return 0;

  renderer_->BeginFrame();
  renderer_->Clear(0xFF000000u, 1.0f);
  const bool switchRequested = client_ && client_->Dispatch(elapsed) == 1;
  renderer_->EndFrame();
  renderer_->Present();

  // Acted on only after Present, so the switch never tears down resources in the middle of a
  // scene.
  if (switchRequested) ToggleFullscreen();
  if (quitRequested) {
    // After Shutdown, created is false, so later Frame calls return -1 until Create runs again.
    Shutdown();
    if (postQuit_) postQuit_(0);
  }
  if (clock_) clock_->SleepMs(0);
  return 0;
}

void CDirectX9::ResetDevice() {
  if (!created) return;
  deviceReady = false;
  // The client rebuilds its resources on the same renderer; only the client's objects are remade.
  if (client_) client_->ReleaseDeviceResources();
  if (client_) client_->CreateDeviceResources(*renderer_);
  deviceReady = true;
}

bool CDirectX9::ToggleFullscreen() {
  if (!created) return false;
  if (window_ && !window_->DisplayFormatSupported()) {
    ShowUnsupportedDisplayFormat();
    return false;
  }
  deviceReady = false;
  if (client_) client_->ReleaseDeviceResources();
  // When the switch fails, windowed keeps its old value, but the client's resources are still
  // rebuilt, so the frame goes on in the old mode. Without a window, only the flag flips.
  const bool toFullscreen = windowed;
  bool switched = true;
  if (window_) switched = window_->SetFullscreen(toFullscreen);
  if (switched) {
    windowed = !toFullscreen;
  } else {
    LogLine(kLogError, toFullscreen ? "full-screen switch failed" : "window switch failed");
  }
  if (client_) client_->CreateDeviceResources(*renderer_);
  deviceReady = true;
  return switched;
}

bool CDirectX9::CaptureFrame(std::vector<std::uint32_t>& argb) {
  return created && renderer_ && renderer_->ReadFrame(argb);
}

bool CDirectX9::Shutdown() {
  if (!created) return true;
  // The screenshot is read before renderer_.reset(), because it needs the live renderer's last
  // frame.
  if (!screenshotPath_.empty()) {
    const bool written = WriteFramePng(*renderer_, screenshotPath_);
    LogLine(
        written ? kLogInfo : kLogError,
        (written ? "screenshot written: " : "screenshot failed: ") + Utf8ToCp932(screenshotPath_));
  }
  if (client_) {
    client_->ReleaseDeviceResources();
    client_->ReleaseAllResources();
  }
  renderer_.reset();
  created = false;
  deviceReady = false;
  return true;
}

void CDirectX9::Reset() {
  // Shutdown returns at once when nothing was created; the wiring is then cleared, so Attach must
  // come again before the next Create.
  Shutdown();
  created = false;
  windowed = true;
  deviceReady = false;
  initPending = true;
  lastFrameTime = currentFrameTime = 0;
  quitRequested = false;
  window_ = nullptr;
  client_ = nullptr;
  input_ = nullptr;
  clock_ = nullptr;
  postQuit_ = nullptr;
  screenshotPath_.clear();
}

void CDirectX9::OnWindowResized(int width, int height) {
  if (renderer_) renderer_->OnWindowResized(width, height);
}

}  // namespace advrun
