#include "app/application.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/base/app_data.h"
#include "app/base/log.h"
#include "app/cadv.h"
#include "app/command_line.h"
#include "app/composition.h"
#include "app/lint/game_lint.h"
#include "app/startup_pictures.h"
#include "app/stop_signals.h"
#include "graphics/display/direct_x9.h"
#include "graphics/picture_decode_ahead.h"
#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/input/sdl_input_source.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/renderer.h"
#include "platform/window/game_window.h"
#include "platform/window/message_box.h"
#include "platform/window/single_instance.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"

namespace advrun {
namespace {

constexpr std::uint32_t kHeadlessFrameMs = 16;
constexpr int kMinimumWindowFrameMs = 4;

void PrintError(const std::string& text) { std::fprintf(stderr, "advrun: %s\n", text.c_str()); }

// Opens a package of the game folder whatever the letter case of its name on disk: a folder copied
// from Windows media holds SYSTEM.PKD or Bg.pkd, which the game found all the same.
bool OpenGamePackage(CPackFile& package, const char* fileName) {
  const auto path = fs::ResolveGameFile(fileName);
  return path && package.Open(path->string());
}

// One run of the game: the objects the start-up creates, in the order it creates them.
class Session final : public WindowEventHandler {
 public:
  Session(const CommandLineOptions& options, const std::function<void(CADV&)>& extra)
      : options_(options), extraComposition_(extra) {
    gDirectX9.Reset();
  }
  ~Session() override;

  int Run();

  // WindowEventHandler: the window procedure's cases.
  void OnCloseRequested() override;
  void OnActivate(bool active) override;
  void OnResized(int width, int height) override { gDirectX9.OnWindowResized(width, height); }

 private:
  bool PrepareCommandLineFiles();
  int InitInstance();
  bool OpenPackage(CPackFile& package, const char* fileName, const std::string& caption);
  void LoadSystemData();
  void ApplyGameOptions();
  bool CreateDisplay();
  int MainLoop();
  void DumpLogWhenAsked();
  void StopDecodingAhead();

  StopSignals stopSignals_;  // first in, last out: it covers the whole run
  const CommandLineOptions& options_;
  const std::function<void(CADV&)>& extraComposition_;
  std::vector<ScriptedInputEvent> scriptedEvents_;
  std::string screenshotPath_;
  std::int64_t framesRun_ = 0;

  GamePackages packages_;
  AppData appData_;
  std::string commandLine_;
  SingleInstance instance_;
  bool videoStarted_ = false;
  std::string videoError_;
  GameWindow window_;
  HeadlessCursorControl headlessCursor_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<ScriptedInputSource> scriptedInput_;
  std::unique_ptr<SdlInputSource> sdlInput_;
  CInput input_;
  std::unique_ptr<CADV> adv_;
  std::unique_ptr<ComposedSubsystems> subsystems_;
  bool quitPosted_ = false;
  int quitCode_ = 0;
};

Session::~Session() {
  StopDecodingAhead();  // its worker reads system.pkd
  gDirectX9.Shutdown();
  gDirectX9.Attach(nullptr, nullptr, nullptr, nullptr);
  input_.Release();
  sdlInput_.reset();
  window_.Destroy();
  if (videoStarted_) GameWindow::QuitVideo();
}

void Session::StopDecodingAhead() {
  // A picture the list names but no loader read was decoded for nothing: the list has drifted.
  for (const std::string& entry : PictureDecodeAhead::Instance().Stop()) {
    LogLine(kLogDetail, "decoded ahead but not loaded: " + entry);
  }
}

bool Session::PrepareCommandLineFiles() {
  // Files named on the command line are relative to the caller's folder, not the game folder.
  if (!options_.inputFile.empty()) {
    auto bytes = fs::ReadWholeFile(options_.inputFile);
    if (!bytes) {
      PrintError("cannot read the input file " + options_.inputFile);
      return false;
    }
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!ParseInputScript(text, scriptedEvents_, &error)) {
      PrintError(options_.inputFile + ": " + error);
      return false;
    }
  }
  if (!options_.screenshot.empty()) {
    std::error_code ec;
    screenshotPath_ = std::filesystem::absolute(options_.screenshot, ec).string();
    if (ec) screenshotPath_ = options_.screenshot;
  }
  if (!options_.gameDir.empty()) {
    std::error_code ec;
    std::filesystem::current_path(options_.gameDir, ec);
    if (ec) {
      PrintError("cannot enter the game folder " + options_.gameDir + ": " + ec.message());
      return false;
    }
  }
  return true;
}

int Session::Run() {
  if (options_.logStderr) AppLog().SetEchoToStderr(true);
  if (options_.headless) SetMessageBoxesToStderr(true);
  if (!PrepareCommandLineFiles()) return kExitUsage;

  // 1. The system package.
  if (!OpenGamePackage(packages_.system, "system.pkd")) {
    ShowMessageBox("system.pkd not found. Initialize failed.", "");
    return -1;
  }
  // 2. The application settings: title and log prefix.
  if (!LoadAppData(packages_.system, appData_)) {
    static const std::string kText = Sjis("アプリケーション初期化情報の取得に失敗しました。");
    ShowMessageBox(kText, "");
    return -1;
  }
  // The window and its GL context take tens of milliseconds of driver loading on this thread: the
  // title's pictures are decoded meanwhile on another.
  PictureDecodeAhead::Instance().Start(packages_.system, StartupPictureEntries());
  // 3. The window system (only when there is a window to make).
  if (!options_.headless) {
    videoStarted_ = GameWindow::InitVideo(&videoError_);
  }
  // 5. One copy per title. Headless runs are tools and tests: many may run side by side.
  if (!options_.headless) {
    if (instance_.Acquire(appData_.appTitle) == SingleInstance::Result::kRaisedOther) return 0;
    // The only copy now: what a killed earlier run left of its record writes can go. (Headless
    // runs may share a folder, so they leave such files alone.)
    fs::RemoveStaleTemporaryFiles(".");
    if (const auto slot = fs::GameFilePathForWrite("SAVE\\0.dat")) {
      fs::RemoveStaleTemporaryFiles(slot->parent_path());
    }
  }
  // 6. The start-up line.
  static const std::string kStarted = Sjis("を起動しました。");
  LogLine(kLogInfo, appData_.appTitle + " " + kGameVersionText + kStarted);
  // 7.
  commandLine_ = options_.gameCommandLine;
  // 8.
  const int initResult = InitInstance();
  if (initResult != 1) return initResult == -1 ? -1 : kExitStartFailed;
  // 11. The game's resources and its first mode.
  LogLine(kLogInfo, "Calling gDirectX9.Initialize()");
  gDirectX9.Initialize();
  StopDecodingAhead();
  if (!options_.script.empty()) adv_->StartScript(Utf8ToCp932(options_.script));
  // 12.
  LogLine(kLogInfo, "Enter mainloop");
  const int exitCode = MainLoop();
  // A soak driver tells the game's own quit from the end of --frames by this count.
  if (options_.reportFrames) std::printf("frames run: %lld\n", static_cast<long long>(framesRun_));
  DumpLogWhenAsked();
  instance_.Release();
  return exitCode;
}

bool Session::OpenPackage(CPackFile& package, const char* fileName, const std::string& caption) {
  if (OpenGamePackage(package, fileName)) return true;
  ShowMessageBox(std::string(fileName) + " not found. Initialize failed.", caption);
  return false;
}

int Session::InitInstance() {
  // 1. The window, hidden until the devices exist.
  if (!options_.headless) {
    render::SetGlWindowAttributes();
    std::string error = videoError_;
    if (!videoStarted_ || !window_.Create(appData_.appTitle, false, &error)) {
      PrintError("the window cannot be created (" + error + "); --headless runs without one");
      return 0;
    }
  }
  // 2.
  static const std::string kFullInstall = Sjis("フルインストール");
  LogLine(kLogInfo, kFullInstall);
  // The input and the game object exist from here on; the game needs the packages' names only.
  if (options_.headless || options_.frameMs) {
    clock_ = std::make_unique<FixedStepClock>(options_.frameMs.value_or(kHeadlessFrameMs));
  } else {
    clock_ = std::make_unique<RealClock>();
  }
  CursorControl& cursor = options_.headless ? static_cast<CursorControl&>(headlessCursor_)
                                            : static_cast<CursorControl&>(window_);
  adv_ = std::make_unique<CADV>(input_, *clock_, cursor);
  adv_->SetPackages(&packages_);
  // 3. The other three packages.
  if (!OpenPackage(packages_.thumb, "thumb.pkd", appData_.appTitle) ||
      !OpenPackage(packages_.bg, "bg.pkd", appData_.appTitle) ||
      !OpenPackage(packages_.chr, "chr.pkd", appData_.appTitle)) {
    return -1;
  }
  // 4, 5.
  LoadSystemData();
  ApplyGameOptions();
  subsystems_ = ComposeSubsystems(*adv_, packages_);
  if (extraComposition_) extraComposition_(*adv_);
  // 6. Input.
  if (options_.headless || !options_.inputFile.empty()) {
    scriptedInput_ = std::make_unique<ScriptedInputSource>(std::move(scriptedEvents_));
    input_.Init(scriptedInput_.get());
  } else {
    sdlInput_ = std::make_unique<SdlInputSource>(window_.Id());
    sdlInput_->SetPointerMapping([this](int x, int y) { return window_.WindowToFrame(x, y); });
    sdlInput_->SetPointerWarp([this](PointerPosition at) { window_.WarpPointer(at); });
    input_.Init(sdlInput_.get());
  }
  // 7. Sound.
  LogAt(kLogInfo, "DirectSound Create", "InitInstance", 0);
  if (SoundStarter* sound = adv_->GetSoundStarter()) {
    sound->CreateSoundDevice(options_.headless, adv_->systemData);
  }
  // 8. The display device.
  if (!CreateDisplay()) return 0;
  // 9.
  if (options_.headless) {
    adv_->frame.windowActive = true;  // nothing else can take the focus from a headless run
  } else {
    window_.Show();
    instance_.Listen();
    adv_->frame.windowActive = window_.HasInputFocus();
  }
  return 1;
}

void Session::LoadSystemData() {
  if (!SystemData_Read(adv_->systemData)) {
    SystemData_Defaults(adv_->systemData);
    SystemData_Write(adv_->systemData);
  }
}

void Session::ApplyGameOptions() {
  const GameOptions found = FindGameOptions(commandLine_);
  bool noted = false;
  if (found.lowMovie) {
    adv_->systemData.movieResolution = 0;
    noted = true;
  }
  if (found.full) {
    adv_->systemData.windowMode = 0;
    noted = true;
  }
  if (found.window) adv_->systemData.windowMode = 1;  // wins over -full
  if (found.window || noted) SystemData_Write(adv_->systemData);
}

bool Session::CreateDisplay() {
  gDirectX9.Attach(adv_.get(), &input_, clock_.get(), [this](int code) {
    quitPosted_ = true;
    quitCode_ = code;
  });
  adv_->SetDisplayQuit([] { gDirectX9.RequestQuit(); });
  if (!screenshotPath_.empty()) gDirectX9.SetShutdownScreenshot(screenshotPath_);

  const bool windowed = adv_->systemData.windowMode != 0;
  std::unique_ptr<render::Renderer> renderer;
  DisplayWindow* displayWindow = nullptr;
  if (options_.headless) {
    renderer = render::CreateSoftRenderer();
  } else {
    displayWindow = &window_;
    std::string error;
    renderer = render::CreateGlRenderer(window_.Native(), &error);
    if (!renderer) LogLine(kLogError, "OpenGL: " + error);
  }
  bool created = gDirectX9.Create(displayWindow, std::move(renderer), windowed);
  if (created && displayWindow) {
    if (!windowed) window_.SetFullscreen(true);
    int width = 0, height = 0;
    window_.ClientSize(width, height);
    gDirectX9.OnWindowResized(width, height);
  }
  if (!created) {
    static const std::string kText = Sjis(
        "DirectX9の作成に失敗しました。\n\nDirectX9.0C 2004 Aug.以降のランタイムが\n"
        "インストールされているか確認してください。");
    ShowMessageBox(kText, appData_.appTitle, MessageBoxStyle::kError);
  }
  return created;
}

int Session::MainLoop() {
  std::int64_t& frameIndex = framesRun_;
  for (;;) {
    // Looked at before anything else, so that a minimized window ends too.
    if (!quitPosted_ && stopSignals_.Received()) OnCloseRequested();
    if (!options_.headless && !quitPosted_) {
      window_.PumpEvents(*this, sdlInput_.get());
      if (instance_.TakeRaiseRequest()) window_.Raise();
      if (!quitPosted_ && window_.IsMinimized()) {
        // Nothing can be seen: frames are skipped without running the game, as with a lost
        // device, and the first frame after hands it the whole time that passed.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
    }
    if (quitPosted_) break;
    if (options_.frames && frameIndex >= *options_.frames) {
      gDirectX9.Shutdown();
      break;
    }
    if (scriptedInput_) scriptedInput_->BeginFrame(static_cast<int>(frameIndex));
    const auto frameStart = std::chrono::steady_clock::now();
    if (gDirectX9.Frame() < 0) break;
    ++frameIndex;
    if (options_.quitAtTitle && !quitPosted_ && adv_->frame.GameMode == GM_TITLE) {
      // A frame draws the screen its update phase left in charge: the one just presented is the
      // title's first. A start-up timing ends here.
      std::puts("title shown");
      std::fflush(stdout);
      OnCloseRequested();
      break;
    }
    if (!options_.headless) {
      // The retrace paces the frames. Where the driver refuses to wait for it, a frame still
      // takes a few milliseconds, so the game never spins a core at thousands of frames a second.
      const auto minimum = frameStart + std::chrono::milliseconds(kMinimumWindowFrameMs);
      if (std::chrono::steady_clock::now() < minimum) std::this_thread::sleep_until(minimum);
    }
  }
  return quitCode_;
}

void Session::OnCloseRequested() {
  // The close box: the read-text record first, then the window goes and the loop ends.
  if (adv_) adv_->OnWindowClosing();
  gDirectX9.Shutdown();
  window_.Destroy();
  quitPosted_ = true;
  quitCode_ = 0;
}

void Session::OnActivate(bool active) {
  if (active) input_.Reacquire();
  if (adv_) adv_->frame.windowActive = active;
}

void Session::DumpLogWhenAsked() {
  // Holding Q and P while the program ends writes the log into the game folder.
  if (!input_.KeyDown(DIK_Q) || !input_.KeyDown(DIK_P)) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name =
      DatedLogFileName(appData_.logPrefix, local.tm_year, local.tm_mon + 1, local.tm_mday);
  auto path = fs::GameFilePathForWrite(name);
  if (!path || !AppLog().Dump(path->string())) PrintError("the log could not be written");
}

}  // namespace

int RunApplication(const std::vector<std::string>& args,
                   const std::function<void(CADV&)>& extraComposition) {
  CommandLineOptions options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    PrintError(error);
    std::fprintf(stderr, "Try 'advrun --help'.\n");
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("advrun %s (%s)\n", ADVRUN_VERSION_STRING, kGameVersionText);
    return 0;
  }
  if (options.lint) return RunLint(options.gameDir.empty() ? "." : options.gameDir, stdout);
  Session session(options, extraComposition);
  return session.Run();
}

}  // namespace advrun
