#include "app/cadv.h"

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "platform/window/message_box.h"
#include "script/script_path.h"
#include "storage/pack_file.h"

namespace advrun {

CADV::CADV(CInput& input, Clock& clock, CursorControl& cursor)
    : frame(input), input_(input), clock_(clock), cursor_(cursor) {}

void CADV::SetScreen(int mode, Screen* screen) {
  if (mode >= 0 && mode < kModeCount) modes_[mode] = screen;
}

void CADV::AddInitStep(InitStep step, std::function<void(render::Renderer&)> action) {
  if (step < InitStep::kCount && action)
    initSteps_[static_cast<int>(step)].push_back(std::move(action));
}

void CADV::AddDeviceResources(std::function<void(render::Renderer&)> create,
                              std::function<void()> release) {
  if (create) createDeviceResources_.push_back(std::move(create));
  if (release) releaseDeviceResources_.push_back(std::move(release));
}

void CADV::AddShutdownStep(std::function<void()> release) {
  if (release) shutdownSteps_.push_back(std::move(release));
}

void CADV::CreateDeviceResources(render::Renderer& renderer) {
  for (auto& create : createDeviceResources_) create(renderer);
}

void CADV::ReleaseDeviceResources() {
  for (auto& release : releaseDeviceResources_) release();
}

void CADV::ReleaseAllResources() {
  // Later subsystems may hold on to earlier ones: release in the reverse order of registration.
  for (auto it = shutdownSteps_.rbegin(); it != shutdownSteps_.rend(); ++it) (*it)();
  systemResources.Release();
  graphics.SetRenderer(nullptr);
  device_ = nullptr;
}

void CADV::RunInitSteps(InitStep first, InitStep last, render::Renderer& renderer) {
  for (int step = static_cast<int>(first); step <= static_cast<int>(last); ++step) {
    for (auto& action : initSteps_[step]) action(renderer);
  }
}

void CADV::InitializeResources(render::Renderer& renderer) {
  device_ = &renderer;
  graphics.SetRenderer(&renderer);
  graphics.SetMessageBox([](const std::string& text, const std::string& caption) {
    ShowMessageBox(text, caption, MessageBoxStyle::kError);
  });
  gameCursor = cursor_.LoadGameCursor();
  outsideCursor = kSystemCursor;
  cursor_.SetCursor(gameCursor);
  frame.GameMode = GM_OPENING;
  systemResources.PrepareSharedSprites(graphics);
  RunInitSteps(InitStep::kSharedSprites, InitStep::kTextWindow, renderer);
  if (packages_) systemResources.LoadSystemTextures(graphics, packages_->system);
  RunInitSteps(InitStep::kSystemTextures, InitStep::kSettings, renderer);
  // The record of viewed items: a missing data.dat leaves every flag locked.
  UnlockData_Read(unlockData);
  RunInitSteps(InitStep::kViewedRecord, InitStep::kReadTextRecord, renderer);
  ready = true;
  graphics.spriteDepth = 0.9f;
  RunInitSteps(InitStep::kSpriteDepth, InitStep::kGalleryLists, renderer);
}

void CADV::UpdateGameCursor() {
  if (!gameCursorSetting) {
    frame.cursorInside = true;  // the pointer counts as inside, and the cursor is left alone
    return;
  }
  const PointerPosition& pos = frame.cursorPos;
  if (pos.x < 0 || pos.y < 0 || pos.x > 799 || pos.y > 599) {
    if (ready && frame.cursorInside) cursor_.SetCursor(outsideCursor);
    frame.cursorInside = false;
    return;
  }
  if (ready && !frame.cursorInside && cursor_.GetCursor() != gameCursor) {
    cursor_.SetCursor(gameCursor);
  }
  frame.cursorInside = true;
  // The story may take the cursor over in wait state 6; then ours only while its flag is up.
  const bool storyOwnsCursor =
      storyCursor_ && storyCursor_->WaitState() == 6 && !storyCursor_->CursorFlag();
  if (!storyOwnsCursor && cursor_.GetCursor() != gameCursor) cursor_.SetCursor(gameCursor);
}

void CADV::AddFrameStep(std::function<void(std::uint32_t elapsedMs)> step) {
  frameSteps_.push_back(std::move(step));
}

int CADV::Dispatch(std::uint32_t elapsedMs) {
  frame.elapsedMs = elapsedMs;
  frame.cursorPos = input_.Pointer();
  UpdateGameCursor();

  if (frame.windowActive) {
    if (input_.MouseClicked(0)) frame.leftClick = true;
    if (input_.MouseClicked(1)) frame.rightClick = true;
  } else {
    // A press made while the window is inactive is dropped, so no screen ever sees it later.
    input_.MouseClicked(0);
    input_.MouseClicked(1);
    frame.leftClick = frame.rightClick = false;
  }

  if (!ready) {
    clock_.SleepMs(1);
    frame.leftClick = frame.rightClick = false;
    return -1;
  }

  frame.altEnter = frame.AltEnterHeld();
  for (const auto& step : frameSteps_) step(elapsedMs);

  const std::int32_t mode = frame.GameMode;
  Screen* screen = mode >= 0 && mode < kModeCount ? modes_[mode] : nullptr;
  if (screen) screen->Update();
  frame.frameTime = clock_.NowMs();
  // The update phase may have switched modes; the draw phase runs the screen now named.
  const std::int32_t drawMode = frame.GameMode;
  Screen* drawScreen = drawMode >= 0 && drawMode < kModeCount ? modes_[drawMode] : nullptr;
  if (drawScreen) drawScreen->Draw();

  if (frame.confirmOpen) {
    frame.quitRequested = false;
    if (confirmDialog_) {
      confirmDialog_->Update();
      confirmDialog_->Draw();
    }
  }

  frame.prevFrameTime = frame.frameTime;
  frame.leftClick = frame.rightClick = false;

  if (frame.quitRequested && displayQuit_) displayQuit_();

  // Alt+Enter switches once per press of the chord: holding it must not flip the window back and
  // forth every frame.
  const bool chordStarted = frame.altEnter && !altEnterBefore_;
  altEnterBefore_ = frame.altEnter;
  if (chordStarted || frame.windowSwitchRequested) {
    frame.windowSwitchRequested = false;
    systemData.windowMode = systemData.windowMode ? 0 : 1;
    return 1;
  }
  return 0;
}

void CADV::OnWindowClosing() {
  if (readTextRecord_ && !readTextRecord_->Save()) {
    LogLine(kLogError, "text.dat could not be saved");
  }
}

bool CADV::StartScript(std::string_view name) {
  frame.GameMode = GM_STORY;
  if (!storyStarter_) {
    LogLine(kLogError, "no story engine to open " + ScriptPathForName(name));
    return false;
  }
  return storyStarter_->StartStory(name);
}

}  // namespace advrun
