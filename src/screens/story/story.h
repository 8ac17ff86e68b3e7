#pragma once
// The story in the running game: the interpreter, the story frame and its screen, the text
// window, the choice pictures, and one adapter per subsystem the interpreter drives (text window,
// sound channels, scene, movie, settings and unlock records, the way out of the story). The
// composition of the game object plugs it in: the screen into GM_STORY, each resource step into
// its place in the start-up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "graphics/graphics_context.h"
#include "platform/input/game_frame.h"
#include "scene/text_window/text_box.h"
#include "screens/story/choice_painter.h"
#include "scene/story_scene.h"
#include "screens/story/scene_adapter.h"
#include "screens/story/story_controls_adapter.h"
#include "screens/story/story_host_adapter.h"
#include "screens/story/story_mode.h"
#include "screens/story/story_movie.h"
#include "screens/story/story_overlay.h"
#include "screens/story/story_screen.h"
#include "screens/story/story_sound_adapter.h"
#include "screens/story/story_stage.h"
#include "screens/story/system_data_adapter.h"
#include "screens/story/text_window_adapter.h"
#include "screens/story/unlock_data_port.h"
#include "screens/system/history_entry.h"
#include "screens/system/save_load_entry.h"
#include "script/script_engine.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"
#include "storage/unlock_data.h"

namespace advrun {

class CSoundChannels;

class Story {
 public:
  // What the story borrows from the game object; all of it outlives the story.
  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    SYSTEMDATA& settings;
    UNLOCKDATA& unlocks;
    CSoundChannels& channels;
    const GamePackages& packages;
    // The game clock in milliseconds (load timings).
    std::function<std::uint64_t()> nowMs;
  };

  // Where the story leads: the title when it ends, the screens its menu opens. Empty entries are
  // screens this build does not have; without `leave` the end of the story ends the program.
  struct Exits {
    std::function<void()> leave;
    std::function<void()> openSettings;
    std::function<void()> askReturnToTitle;
    // The end of a gallery script: back into the CG gallery (GM_CGMODE) or the scene
    // recollection (GM_OMOIDEMODE) that started it. Without it the story leaves for the title.
    std::function<void(int gameMode)> returnToGallery;
  };

  explicit Story(const Services& services);
  Story(const Story&) = delete;
  Story& operator=(const Story&) = delete;

  // Resource steps, in the order the start-up runs them.
  void CreateTextWindow();  // the text window's pictures and font, the ending fade
  void CreateSceneLayers();  // the background and character layers
  void CreateChoices();     // the choice pictures (made when a story first starts)
  void ResetTextWindow();   // the window's page cleared, fully opaque
  void LoadReadRecord();    // text.dat
  void CreateMenu();        // the story overlay's pictures (SYSTEM\menu.png)
  void SetExits(Exits exits) { exits_ = std::move(exits); }
  void SetSaveLoadEntry(SaveLoadEntry* entry) { saveLoad_ = entry; }
  // The CG gallery's list, which names the pictures whose loading unlocks a CG.
  void SetCgList(const CgList* list) { unlocks_.SetCgList(list); }
  void ReleaseResources();

  // Opens SCP\NAME (".scp" appended unless the name contains it) in story mode from a clean
  // state: the --script option and, until the title exists, the start of the game.
  bool Start(std::string_view name);
  // The title's new game: SCP\startup.scp on an empty stage, save and load enabled.
  bool StartNewGame();
  // A gallery's viewing or replay script (name as for Start, e.g. "CG\01") on an empty stage
  // with the window hidden until the script shows it, save and load switched off; its end
  // returns to `origin` (GM_CGMODE or GM_OMOIDEMODE).
  bool StartGalleryScript(std::string_view name, int origin);
  // The story's end and @QUIT_TO_OP: the read-text record saved, then the way out (the title).
  void Leave();
  // The end of a gallery script: the read-text record saved, then back into the gallery.
  void ReturnToGallery(int gameMode);
  // The title takes over: the menu closed, clickable mode off, the menu pictures reloaded.
  void StopForTitle();
  bool SaveReadRecord() { return engine_.Reads().SaveReadRecord(); }

  // For the save/load screen (story_resume.cpp): the scene without the text window (a save's
  // thumbnail), and the whole story rebuilt from a loaded record, resumed in story mode at the
  // saved page. False (nothing changed, a log line) when the record's script does not exist.
  void DrawSceneWithoutWindow() { stage_.DrawScene(0); }
  bool ResumeFromRecord(const SAVEDATA& record);
  // For the history screen: the story rebuilt from a history snapshot exactly as a load rebuilds
  // it (the history is emptied), resumed at that page; the way out of the story is kept.
  bool RollBack(const SAVEDATA& snapshot);
  void SetHistoryEntry(HistoryEntry* entry) { history_ = entry; }

  StoryScreen& StoryScreenOf() { return screen_; }
  int WaitState() const { return engine_.State().scriptWait; }
  ScriptEngine& Engine() { return engine_; }
  StoryMode& Frame() { return storyMode_; }
  CTEXTBOX& TextWindow() { return textBox_; }
  StoryScene& Scene() { return scene_; }
  StoryOverlay& Overlay() { return overlay_; }
  StoryMovie& Movie() { return movie_; }
  // Once per frame in every mode: a playing movie moves on by the frame's time.
  void AdvanceMovie(std::uint32_t elapsedMs) { movie_.Advance(elapsedMs); }
  // Save and load are offered in the menu (a real story; galleries switch it off).
  bool saveLoadEnabled = false;

 private:
  ScriptPorts Ports();
  StoryOverlay::Ports OverlayPorts();
  bool RebuildFromRecord(const SAVEDATA& record);

  Services services_;
  CTEXTBOX textBox_;
  TextWindowAdapter textWindow_{textBox_};
  StorySoundAdapter sound_;
  StoryScene scene_;
  SceneAdapter sceneAdapter_;
  StoryMovie movie_;
  SystemDataAdapter systemData_;
  UnlockDataPort unlocks_;
  StoryHostAdapter host_;
  StoryControlsAdapter controls_;
  StoryChoicePainter choices_;
  StoryStage stage_;
  ScriptEngine engine_;
  StoryMode storyMode_;
  StoryScreen screen_;
  Exits exits_;
  SaveLoadEntry* saveLoad_ = nullptr;
  HistoryEntry* history_ = nullptr;
  StoryOverlay overlay_;
  bool resourcesReady_ = false;
};

}  // namespace advrun
