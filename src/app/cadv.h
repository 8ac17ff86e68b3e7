#pragma once
// CADV, the game object and composition root: the frame state shared by every screen, the mode
// table of the screens, the game cursor, the persistent settings, and the one-time resource
// initialisation after the display device exists. Screens and subsystems plug in through the
// small interfaces below; nothing here knows a concrete screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/screen.h"
#include "app/base/game_modes.h"
#include "app/system_resources.h"
#include "graphics/display/display_client.h"
#include "graphics/graphics_context.h"
#include "platform/core/clock/clock.h"
#include "platform/input/game_frame.h"
#include "platform/window/cursor.h"
#include "storage/system_data.h"
#include "storage/unlock_data.h"

namespace advrun {

struct GamePackages;

// The story's wait state as the cursor handling reads it.
class StoryCursorState {
 public:
  virtual ~StoryCursorState() = default;
  virtual int WaitState() const = 0;
  // The flag the story raises in wait state 6 while the game cursor may be shown.
  virtual bool CursorFlag() const = 0;
};

// The read-text record (text.dat), saved when the window is closed.
class ReadTextRecordStore {
 public:
  virtual ~ReadTextRecordStore() = default;
  virtual bool Save() = 0;
};

// Opens a script in story mode (--script, the end of the opening). `name` is as the player or
// the script wrote it; the story makes "SCP\NAME.scp" of it by the script path rule.
class StoryStarter {
 public:
  virtual ~StoryStarter() = default;
  virtual bool StartStory(std::string_view name) = 0;
};

// The sound device and its channels, made at start-up before the display device. A failure leaves
// the game silent; it goes on.
class SoundStarter {
 public:
  virtual ~SoundStarter() = default;
  // `headless`: a virtual-time device that plays nothing. Volumes come from the settings.
  virtual bool CreateSoundDevice(bool headless, const SYSTEMDATA& settings) = 0;
};

// The steps of the resource initialisation that the subsystems contribute, in the order they run.
enum class InitStep {
  kSharedSprites,     // the three 8x8 untextured sprites (black, white, default)
  kTextWindow,        // the text window and its speed from the settings
  kSystemTextures,    // 22 textures of 256x256, SYSTEM\systex1-3.png into the first three
  kSceneLayers,       // background and character layers
  kHistory,           // text-history pieces, its 50 entries cleared
  kDialogs,           // confirmation dialogs
  kSaveLoad,          // save/load screen
  kMenuButtons,       // in-game menu buttons
  kChoices,           // choices
  kTitle,             // title screen
  kSettings,          // settings screen
  kViewedRecord,      // the record of viewed items
  kTextWindowReset,   // reset the text window's contents, alpha 255
  kInterfaceSprites,  // sprites cut out of the system textures
  kReadTextRecord,    // load text.dat
  kSpriteDepth,       // (after ready) shared sprite depth 0.9
  kOpeningMovie,      // start the opening movie
  kGalleryLists,      // CONFIG\CGMODE.TXT and the related lists
  kCount,
};

class CADV final : public DisplayClient {
 public:
  static constexpr int kModeCount = kGameModeCount;

  CADV(CInput& input, Clock& clock, CursorControl& cursor);

  // The packages the resource initialisation reads from (system.pkd: the systex pictures).
  void SetPackages(const GamePackages* packages) { packages_ = packages; }

  // Wiring.
  void SetScreen(int mode, Screen* screen);
  void SetConfirmDialog(Screen* dialog) { confirmDialog_ = dialog; }
  void SetStoryCursorState(const StoryCursorState* state) { storyCursor_ = state; }
  void SetReadTextRecord(ReadTextRecordStore* record) { readTextRecord_ = record; }
  void SetStoryStarter(StoryStarter* starter) { storyStarter_ = starter; }
  void SetSoundStarter(SoundStarter* starter) { soundStarter_ = starter; }
  SoundStarter* GetSoundStarter() const { return soundStarter_; }
  void AddInitStep(InitStep step, std::function<void(render::Renderer&)> action);
  // Device-dependent resources (fonts and the like): made when the device exists and again after
  // every reset or window switch, released before those.
  void AddDeviceResources(std::function<void(render::Renderer&)> create,
                          std::function<void()> release);
  // Everything a subsystem holds on the device, released when the device goes at shutdown.
  void AddShutdownStep(std::function<void()> release);
  // Runs at the start of every frame once resources are ready, whatever the mode: services that
  // follow the game's time on their own (the virtual-time audio sink) advance here.
  void AddFrameStep(std::function<void(std::uint32_t elapsedMs)> step);
  // Called when a frame asks to end the program (the display object's quit flag).
  void SetDisplayQuit(std::function<void()> quit) { displayQuit_ = std::move(quit); }

  // DisplayClient
  void InitializeResources(render::Renderer& renderer) override;
  int Dispatch(std::uint32_t elapsedMs) override;
  void CreateDeviceResources(render::Renderer& renderer) override;
  void ReleaseDeviceResources() override;
  void ReleaseAllResources() override;

  // The common confirm/cancel test of every screen.
  bool IsTriggered(int kind, const Rect* rect) { return frame.IsTriggered(kind, rect); }

  // The window's close box: saves the read-text record first.
  void OnWindowClosing();
  // --script NAME: story mode at "SCP\NAME" (".scp" appended unless the name contains it).
  bool StartScript(std::string_view name);

  bool Ready() const { return ready; }
  render::Renderer* Device() const { return device_; }
  // The game's clock (real, or fixed-step in headless runs).
  Clock& GameClock() { return clock_; }

  GameFrame frame;
  // What every drawing call draws with; its renderer is the display's from initialisation on.
  GraphicsContext graphics;
  SystemResources systemResources;
  SYSTEMDATA systemData;
  UNLOCKDATA unlockData;
  bool gameCursorSetting = true;
  CursorHandle gameCursor = kSystemCursor;
  CursorHandle outsideCursor = kSystemCursor;

 private:
  void UpdateGameCursor();
  void RunInitSteps(InitStep first, InitStep last, render::Renderer& renderer);

  CInput& input_;
  Clock& clock_;
  CursorControl& cursor_;
  render::Renderer* device_ = nullptr;
  const GamePackages* packages_ = nullptr;
  bool ready = false;
  bool altEnterBefore_ = false;
  std::array<Screen*, kModeCount> modes_{};
  Screen* confirmDialog_ = nullptr;
  const StoryCursorState* storyCursor_ = nullptr;
  ReadTextRecordStore* readTextRecord_ = nullptr;
  StoryStarter* storyStarter_ = nullptr;
  SoundStarter* soundStarter_ = nullptr;
  std::array<std::vector<std::function<void(render::Renderer&)>>,
             static_cast<int>(InitStep::kCount)>
      initSteps_;
  std::function<void()> displayQuit_;
  std::vector<std::function<void(render::Renderer&)>> createDeviceResources_;
  std::vector<std::function<void()>> releaseDeviceResources_;
  std::vector<std::function<void()>> shutdownSteps_;
  std::vector<std::function<void(std::uint32_t)>> frameSteps_;
};

}  // namespace advrun
