#include "app/composition.h"

#include <algorithm>
#include <iterator>

#include "app/cadv.h"
#include "app/game_sound.h"
#include "graphics/display/direct_x9.h"
#include "screens/galleries/galleries.h"
#include "screens/history/history_screen.h"
#include "screens/opening/opening_screen.h"
#include "screens/question/question_box.h"
#include "screens/save_load/save_load_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/story/story.h"
#include "screens/title/title_screen.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// The game object's questions to the story, answered by the story.
class StoryLinks final : public StoryStarter, public StoryCursorState, public ReadTextRecordStore {
 public:
  explicit StoryLinks(Story& story) : story_(story) {}

  // --script: the story starts on an empty stage, not over the title picture loaded at start-up.
  bool StartStory(std::string_view name) override {
    story_.Scene().Blank();
    return story_.Start(name);
  }
  int WaitState() const override { return story_.WaitState(); }
  // The clickable screen shows the game's own cursor.
  bool CursorFlag() const override { return true; }
  bool Save() override { return story_.SaveReadRecord(); }

 private:
  Story& story_;
};

// Holds the subsystem objects as members, in the order they are made. The sound comes first: the
// screens borrow its channels, so it must outlive them.
// The save/load screen's view of the story.
class SaveLoadStoryLink final : public SaveLoadStory {
 public:
  explicit SaveLoadStoryLink(Story& story) : story_(story) {}

  const SAVEDATA& LiveRecord() const override { return story_.Engine().SaveData(); }
  void DrawSceneWithoutWindow() override { story_.DrawSceneWithoutWindow(); }
  bool ResumeFromRecord(const SAVEDATA& record) override {
    return story_.ResumeFromRecord(record);
  }

 private:
  Story& story_;
};

// The history screen's view of the story.
class HistoryStoryLink final : public HistoryStory {
 public:
  explicit HistoryStoryLink(Story& story) : story_(story) {}

  const RollbackHistory& History() const override { return story_.Engine().History(); }
  CTEXTBOX& TextWindow() override { return story_.TextWindow(); }
  void DrawScene() override { story_.DrawSceneWithoutWindow(); }
  bool RollBack(const SAVEDATA& snapshot) override { return story_.RollBack(snapshot); }

 private:
  Story& story_;
};

class Subsystems final : public ComposedSubsystems {
 public:
  Subsystems(CADV& adv, const GamePackages& packages)
      : story(Story::Services{adv.frame, adv.graphics, adv.systemData, adv.unlockData,
                              sound.Channels(), packages,
                              [&adv] { return adv.GameClock().NowMs(); }}),
        saveLoad(SaveLoadScreen::Services{adv.frame, adv.graphics, adv.systemData,
                                          sound.Channels(), adv.systemResources.systemTextures[0],
                                          adv.systemResources.systemTextures[1], saveLoadStory}),
        history(HistoryScreen::Services{adv.frame, adv.graphics, sound.Channels(), adv.systemData,
                                        historyStory}),
        settings(SettingsScreen::Services{adv.frame, adv.graphics, adv.systemData,
                                          sound.Channels(),
                                          adv.systemResources.systemTextures[1]},
                 SettingsPorts()),
        galleries(Galleries::Services{adv.frame, adv.graphics, packages, sound.Channels(),
                                      adv.systemData, adv.unlockData,
                                      adv.systemResources.systemTextures[1]},
                  GalleryExits()),
        opening(adv.frame, adv.graphics, adv.systemData, MovieOutputs(adv.GameClock()),
                [&adv] { adv.frame.GameMode = GM_TITLE; }),
        question(adv.frame, adv.graphics, packages.system, QuestionPorts()),
        title(adv.frame, adv.graphics, packages.system, story.Scene(), sound.Channels(),
              TitleExits()) {}

  GameSound sound;
  Story story;
  StoryLinks storyLinks{story};
  SaveLoadStoryLink saveLoadStory{story};
  SaveLoadScreen saveLoad;
  HistoryStoryLink historyStory{story};
  HistoryScreen history;
  SettingsScreen settings;
  Galleries galleries;
  OpeningScreen opening;
  QuestionBox question;
  TitleScreen title;

  // Where movies play their sound, asked once the sound device exists.
  // Only a run on the frame clock must repeat exactly; a window without a sound card plays its
  // movies as one with a card does, decoded ahead on the worker.
  std::function<CMoviePlayer::Output()> MovieOutputs(const Clock& clock) {
    return [this, &clock] { return CMoviePlayer::Output{sound.Device(), clock.FollowsFrames()}; };
  }

 private:

  QuestionBox::Ports QuestionPorts() {
    QuestionBox::Ports ports;
    ports.returnToTitle = [this] {
      // A game left for the title takes no comment into the next one.
      SAVEDATA& save = story.Engine().SaveData();
      std::fill(std::begin(save.saveComment), std::end(save.saveComment), '\0');
      title.ReturnToTitle();
    };
    ports.saveReadRecord = [this] { story.SaveReadRecord(); };
    return ports;
  }

  // The settings screen changes the window as Alt+Enter does and the story's text style.
  SettingsScreen::Ports SettingsPorts() {
    SettingsScreen::Ports ports;
    ports.windowed = [] { return gDirectX9.Windowed(); };
    ports.setTextStyle = [this](int style) { story.TextWindow().SetTextStyle(style); };
    return ports;
  }

  // From the title: no gallery script is pending any more; back on the title its music step runs
  // again (the music goes on if it still plays).
  void OpenSettingsFromTitle() {
    story.Engine().State().scriptOrigin = GM_STORY;
    settings.Open(GM_TITLE, [this] { title.Resume(); });
  }

  Galleries::Exits GalleryExits() {
    Galleries::Exits exits;
    exits.startScript = [this](std::string_view script, int origin) {
      story.StartGalleryScript(script, origin);
    };
    exits.toTitle = [this] { title.ReturnFromGallery(); };
    return exits;
  }

  TitleScreen::Exits TitleExits() {
    TitleScreen::Exits exits;
    exits.startNewGame = [this] { story.StartNewGame(); };
    exits.enableSaveLoad = [this] { story.saveLoadEnabled = true; };
    exits.askQuit = [this] { question.Open(false); };
    exits.openSettings = [this] { OpenSettingsFromTitle(); };
    exits.openCgGallery = [this] { galleries.OpenCgGallery(); };
    exits.openRecollection = [this] { galleries.OpenRecollection(); };
    exits.openSoundRoom = [this] { galleries.OpenSoundRoom(); };
    exits.leaveStory = [this] {
      question.Close();
      story.StopForTitle();
    };
    return exits;
  }
};

// The save/load screen: GM_SAVELOAD, and the port behind the title's load item and the story
// menu's save and load (and its keys 1 and 2).
void WireSaveLoad(CADV& adv, Subsystems& s, const GamePackages& packages) {
  SaveLoadScreen& screen = s.saveLoad;
  adv.SetScreen(GM_SAVELOAD, &screen);
  adv.AddInitStep(InitStep::kSaveLoad, [&screen, &packages](render::Renderer&) {
    screen.InitWhenFirstOpened(packages.system);
  });
  adv.AddDeviceResources([&screen](render::Renderer&) { screen.CreateDeviceResources(); },
                         [&screen] { screen.ReleaseDeviceResources(); });
  adv.AddShutdownStep([&screen] { screen.Release(); });
  s.title.SetSaveLoadEntry(&screen);
  s.story.SetSaveLoadEntry(&screen);
}

// The text history: GM_BACKLOG, opened from the story overlay.
void WireHistory(CADV& adv, Subsystems& s, const GamePackages& packages) {
  HistoryScreen& screen = s.history;
  adv.SetScreen(GM_BACKLOG, &screen);
  adv.AddInitStep(InitStep::kHistory,
                  [&screen, &packages](render::Renderer&) { screen.Init(packages.system); });
  adv.AddShutdownStep([&screen] { screen.Release(); });
  s.story.SetHistoryEntry(&screen);
}

// The settings screen: GM_OPTION, entered from the title's settings item and the story menu.
void WireSettings(CADV& adv, Subsystems& s, const GamePackages& packages) {
  SettingsScreen& screen = s.settings;
  adv.SetScreen(GM_OPTION, &screen);
  adv.AddInitStep(InitStep::kSettings, [&screen, &packages](render::Renderer&) {
    screen.InitWhenFirstOpened(packages.system);
  });
  adv.AddDeviceResources([&screen](render::Renderer&) { screen.CreateDeviceResources(); },
                         [&screen] { screen.ReleaseDeviceResources(); });
  adv.AddShutdownStep([&screen] { screen.Release(); });
}

void WireStory(CADV& adv, Subsystems& s) {
  Story& story = s.story;
  Story::Exits exits;
  exits.leave = [&s] { s.title.ReturnToTitle(); };
  exits.askReturnToTitle = [&s] { s.question.Open(true); };
  // The story menu stays open behind the settings and is found open on return.
  exits.openSettings = [&s] { s.settings.Open(GM_STORY); };
  exits.returnToGallery = [&s](int mode) { s.galleries.ReturnFromScript(mode); };
  story.SetExits(std::move(exits));
  adv.SetScreen(GM_STORY, &story.StoryScreenOf());
  adv.SetStoryStarter(&s.storyLinks);
  adv.SetStoryCursorState(&s.storyLinks);
  adv.SetReadTextRecord(&s.storyLinks);
  adv.AddInitStep(InitStep::kTextWindow, [&story](render::Renderer&) { story.CreateTextWindow(); });
  adv.AddInitStep(InitStep::kSceneLayers,
                  [&story](render::Renderer&) { story.CreateSceneLayers(); });
  adv.AddInitStep(InitStep::kMenuButtons, [&story](render::Renderer&) { story.CreateMenu(); });
  adv.AddInitStep(InitStep::kChoices, [&story](render::Renderer&) { story.CreateChoices(); });
  adv.AddInitStep(InitStep::kTextWindowReset,
                  [&story](render::Renderer&) { story.ResetTextWindow(); });
  adv.AddInitStep(InitStep::kReadTextRecord,
                  [&story](render::Renderer&) { story.LoadReadRecord(); });
  adv.AddShutdownStep([&story] { story.ReleaseResources(); });
  // The story's movies: their sound on the game's device, moved on every frame in every mode.
  story.Movie().SetOutput(s.MovieOutputs(adv.GameClock()));
  adv.AddFrameStep([&story](std::uint32_t elapsedMs) { story.AdvanceMovie(elapsedMs); });
}

// The question box over every screen and the title screen, the hub the game starts from.
void WireTitleAndQuestions(CADV& adv, Subsystems& s) {
  adv.SetConfirmDialog(&s.question);
  adv.AddInitStep(InitStep::kDialogs, [&s](render::Renderer&) { s.question.Init(); });
  adv.AddShutdownStep([&s] { s.question.Release(); });
  adv.SetScreen(GM_TITLE, &s.title);
  adv.AddInitStep(InitStep::kTitle, [&s](render::Renderer&) { s.title.Reset(); });
  adv.AddShutdownStep([&s] { s.title.Release(); });
}

// The opening movie: started at its step of the start-up, stopped when the game leaves the opening
// another way (--script).
void WireOpening(CADV& adv, Subsystems& s) {
  OpeningScreen& opening = s.opening;
  adv.SetScreen(GM_OPENING, &opening);
  adv.AddInitStep(InitStep::kOpeningMovie, [&opening](render::Renderer&) { opening.StartOpening(); });
  adv.AddFrameStep([&adv, &opening](std::uint32_t) {
    if (adv.frame.GameMode != GM_OPENING) opening.Abandon();
  });
  adv.AddShutdownStep([&opening] { opening.Abandon(); });
}

// The galleries behind the title: CG gallery, scene recollection and sound room; their lists are
// read at start-up and the CG list tells the story which backgrounds unlock a CG.
void WireGalleries(CADV& adv, Subsystems& s) {
  Galleries& galleries = s.galleries;
  adv.SetScreen(GM_CGMODE, &galleries.CgGallery());
  adv.SetScreen(GM_OMOIDEMODE, &galleries.Recollection());
  adv.SetScreen(GM_SOUNDMODE, &galleries.SoundRoom());
  adv.AddInitStep(InitStep::kGalleryLists, [&galleries, &s](render::Renderer&) {
    galleries.LoadLists();
    s.story.SetCgList(&galleries.Lists().cg);
  });
  adv.AddDeviceResources([&galleries](render::Renderer&) { galleries.CreateDeviceResources(); },
                         [&galleries] { galleries.ReleaseDeviceResources(); });
  adv.AddShutdownStep([&galleries] { galleries.Release(); });
}

}  // namespace

std::unique_ptr<ComposedSubsystems> ComposeSubsystems(CADV& adv, const GamePackages& packages) {
  auto subsystems = std::make_unique<Subsystems>(adv, packages);
  // One block per subsystem: its screens into the mode table, its resource steps into their place.
  subsystems->sound.Register(adv);
  WireStory(adv, *subsystems);
  WireTitleAndQuestions(adv, *subsystems);
  WireSaveLoad(adv, *subsystems, packages);
  WireHistory(adv, *subsystems, packages);
  WireSettings(adv, *subsystems, packages);
  WireGalleries(adv, *subsystems);
  WireOpening(adv, *subsystems);
  return subsystems;
}

}  // namespace advrun
