/*
 * Builds the story from the services the game object lends it and wires its parts together. The
 * stage, host adapter and overlay get callbacks that lead back into the story's own Leave,
 * ReturnToGallery and exits. Resource steps create the text window, scene layers, choices and menu
 * pictures, and ReleaseResources frees them. Each start first resets the interpreter state and the
 * window to a blank, opaque page, then runs the named script. Each way out saves the read-text
 * record before handing over.
 */
#include "screens/story/story.h"

#include "app/base/log.h"

namespace advrun {
namespace {

constexpr int kWindowX = 0;
constexpr int kWindowY = 444;

}  // namespace

// Members are built in the order the header declares them, not the order of this list. engine_
// comes after every adapter that Ports() points at, and overlay_, declared last, is handed
// engine_'s state.
Story::Story(const Services& services)
    : services_(services),
      sound_(services.channels, services.settings),
      scene_(services.packages, services.nowMs),
      sceneAdapter_(scene_, services.frame),
      movie_(services.graphics, services.settings),
      systemData_(services.settings),
      unlocks_(services.unlocks),
      host_(services.frame, [this] { Leave(); }, [this](int mode) { ReturnToGallery(mode); }),
      controls_(services.frame),
      stage_(services.graphics, textBox_, scene_, [this] { Leave(); }),
      engine_(&services.packages.system, Ports()),
      storyMode_(StoryMode::Ports{&engine_, &controls_, &stage_, &sound_, &choices_,
                                  &services.settings}),
      screen_(services.frame, storyMode_),
      overlay_(services.frame, services.graphics, engine_.State(), textBox_, storyMode_,
               OverlayPorts()) {
  // overlay_ is built after stage_, so the stage can be given it only here in the body.
  stage_.SetOverlay(&overlay_);
  stage_.SetMovie(&movie_);
}

StoryOverlay::Ports Story::OverlayPorts() {
  StoryOverlay::Ports ports;
  ports.saveLoadEnabled = [this] { return saveLoadEnabled; };
  ports.openSaveLoad = [this](bool save) {
    // Without a SetSaveLoadEntry call, the menu's save and load only log an error.
    if (!saveLoad_) {
      LogLine(kLogError, "story menu: there is no save/load screen");
      return;
    }
    saveLoad_->OpenSaveLoad(save ? SaveLoadFace::kSave : SaveLoadFace::kLoad, GM_STORY);
  };
  ports.openSettings = [this] {
    if (exits_.openSettings) {
      exits_.openSettings();
    } else {
      LogLine(kLogError, "story menu: there is no settings screen");
    }
  };
  ports.askReturnToTitle = [this] {
    if (exits_.askReturnToTitle) exits_.askReturnToTitle();
  };
  ports.playSystemSound = [this](int slot) { services_.channels.PlaySystemSound(slot); };
  // Reports false when no history entry is set, so the overlay knows that nothing opened.
  ports.openHistory = [this] { return history_ != nullptr && history_->OpenHistory(GM_STORY); };
  return ports;
}

ScriptPorts Story::Ports() {
  ScriptPorts ports;
  ports.scene = &sceneAdapter_;
  ports.sound = &sound_;
  ports.movie = &movie_;
  ports.textWindow = &textWindow_;
  ports.systemData = &systemData_;
  ports.unlocks = &unlocks_;
  ports.host = &host_;
  return ports;
}

void Story::CreateTextWindow() {
  textBox_.Create(services_.graphics, &services_.packages.system);
  textBox_.SetPosition(kWindowX, kWindowY);
  textBox_.SetTextStyle(services_.settings.textStyle);
  stage_.Init();
  // This is the only place the flag is set, so ReleaseResources does nothing until the text window
  // has been created.
  resourcesReady_ = true;
}

void Story::CreateSceneLayers() { scene_.Create(services_.graphics); }

void Story::CreateChoices() { choices_.Init(services_.graphics, &services_.packages.system); }

void Story::ResetTextWindow() {
  textBox_.Advance(-1);
  textBox_.SetAlpha(255);
}

void Story::LoadReadRecord() { engine_.Reads().LoadReadRecord(); }

void Story::CreateMenu() { overlay_.LoadPictures(services_.packages.system); }

void Story::ReleaseResources() {
  if (!resourcesReady_) return;
  choices_.Release();
  overlay_.Release();
  textBox_.Release();
  scene_.Release();
  // Story sounds are stopped only while the channels are attached.
  if (services_.channels.IsAttached()) services_.channels.StopStorySounds();
  movie_.Reset();
  // Clearing the flag keeps a second release from freeing everything again.
  resourcesReady_ = false;
}

bool Story::Start(std::string_view name) {
  ScriptState& state = engine_.State();
  state.skipMode = false;
  state.autoMode = false;
  state.endingMode = false;
  state.windowHiddenByScript = false;
  state.windowHiddenByUser = false;
  state.textWindowAlpha = 255.0f;
  textBox_.Advance(-1);
  textBox_.SetAlpha(255);
  textBox_.ShowNameWindow(false);
  textBox_.ShowWaitMarker(false);
  state.clickableScope = false;
  // A new story reads and rolls back only its own pages, never those of the story before it.
  engine_.History().Clear();
  movie_.Reset();
  storyMode_.Reset();
  overlay_.Reset();
  saveLoadEnabled = true;
  // Start is the method that turns save and load on; both starters that follow write their own
  // values after it returns.
  choices_.Prepare();  // now rather than at the first choice, which would wait for it
  services_.frame.GameMode = GM_STORY;
  return engine_.StartScript(name);
}

bool Story::StartNewGame() {
  scene_.Blank();
  ScriptState& state = engine_.State();
  state.scriptWait = kWaitNone;
  state.rollbackEnabled = true;
  const bool started = Start("startup");
  // Written after Start, so the origin holds whatever starting the script set.
  state.scriptOrigin = GM_TITLE;
  return started;
}

bool Story::StartGalleryScript(std::string_view name, int origin) {
  scene_.Blank();
  ScriptState& state = engine_.State();
  state.scriptWait = kWaitNone;
  const bool started = Start(name);
  // Start has just cleared this flag, so the gallery's hidden window must be set afterwards.
  state.windowHiddenByScript = true;
  // A missing script ends at once and so comes straight back to its gallery.
  state.scriptOrigin = origin;
  // Start has just enabled save and load, so galleries switch them off here.
  saveLoadEnabled = false;
  return started;
}

void Story::ReturnToGallery(int gameMode) {
  SaveReadRecord();
  if (exits_.returnToGallery) {
    exits_.returnToGallery(gameMode);
  } else {
    // Leave saves the read-text record a second time before leaving.
    Leave();
  }
}

void Story::Leave() {
  LogLine(kLogInfo, "The story has ended.");
  SaveReadRecord();
  if (exits_.leave) {
    exits_.leave();
  } else {
    // With no leave exit, the end of the story ends the program.
    services_.frame.quitRequested = true;
  }
}

void Story::StopForTitle() {
  ScriptState& state = engine_.State();
  state.clickableScope = false;
  state.skipMode = false;
  state.autoMode = false;
  movie_.Reset();
  overlay_.Reset();
  // Reset clears the overlay, and the menu pictures are then loaded again for the next story.
  CreateMenu();
  SaveReadRecord();
}

}  // namespace advrun
