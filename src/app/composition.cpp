#include "app/composition.h"

#include "app/cadv.h"
#include "app/game_sound.h"
#include "screens/opening/opening_screen.h"
#include "screens/save_load/save_load_screen.h"
#include "screens/story/story.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// The game object's questions to the story, answered by the story.
class StoryLinks final : public StoryStarter, public StoryCursorState, public ReadTextRecordStore {
 public:
  explicit StoryLinks(Story& story) : story_(story) {}

  bool StartStory(std::string_view name) override { return story_.Start(name); }
  int WaitState() const override { return story_.WaitState(); }
  bool CursorFlag() const override { return false; }
  bool Save() override { return story_.SaveReadRecord(); }

 private:
  Story& story_;
};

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

// Holds the subsystem objects as members, in the order they are made. The sound comes first: the
// screens borrow its channels, so it must outlive them.
class Subsystems final : public ComposedSubsystems {
 public:
  Subsystems(CADV& adv, const GamePackages& packages)
      : story(Story::Services{adv.frame, adv.graphics, adv.systemData, adv.unlockData,
                              sound.Channels(), packages,
                              [&adv] { return adv.GameClock().NowMs(); }}),
        // Until the title screen exists, the opening leads straight into the story.
        saveLoad(SaveLoadScreen::Services{adv.frame, adv.graphics, adv.systemData,
                                          sound.Channels(), adv.systemResources.systemTextures[0],
                                          adv.systemResources.systemTextures[1], saveLoadStory}),
        opening([&adv] { adv.StartScript("startup"); }) {}

  GameSound sound;
  Story story;
  StoryLinks storyLinks{story};
  SaveLoadStoryLink saveLoadStory{story};
  SaveLoadScreen saveLoad;
  OpeningScreen opening;
};

void WireStory(CADV& adv, Subsystems& s) {
  Story& story = s.story;
  adv.SetScreen(GM_STORY, &story.StoryScreenOf());
  adv.SetStoryStarter(&s.storyLinks);
  adv.SetStoryCursorState(&s.storyLinks);
  adv.SetReadTextRecord(&s.storyLinks);
  adv.AddInitStep(InitStep::kTextWindow, [&story](render::Renderer&) { story.CreateTextWindow(); });
  adv.AddInitStep(InitStep::kSceneLayers,
                  [&story](render::Renderer&) { story.CreateSceneLayers(); });
  adv.AddInitStep(InitStep::kChoices, [&story](render::Renderer&) { story.CreateChoices(); });
  adv.AddInitStep(InitStep::kTextWindowReset,
                  [&story](render::Renderer&) { story.ResetTextWindow(); });
  adv.AddInitStep(InitStep::kReadTextRecord,
                  [&story](render::Renderer&) { story.LoadReadRecord(); });
  adv.AddShutdownStep([&story] { story.ReleaseResources(); });
}

void WireSaveLoad(CADV& adv, Subsystems& s, const GamePackages& packages) {
  SaveLoadScreen& screen = s.saveLoad;
  adv.SetScreen(GM_SAVELOAD, &screen);
  adv.AddInitStep(InitStep::kSaveLoad,
                  [&screen, &packages](render::Renderer&) { screen.Init(packages.system); });
  adv.AddDeviceResources([&screen](render::Renderer&) { screen.CreateDeviceResources(); },
                         [&screen] { screen.ReleaseDeviceResources(); });
  adv.AddShutdownStep([&screen] { screen.Release(); });
  // Until the story menu answers keys 1 and 2, the story screen opens the save/load screen.
  s.story.StoryScreenOf().SetSaveLoadShortcuts(&screen, &s.story.Engine().State());
}

}  // namespace

std::unique_ptr<ComposedSubsystems> ComposeSubsystems(CADV& adv, const GamePackages& packages) {
  auto subsystems = std::make_unique<Subsystems>(adv, packages);
  // One block per subsystem: its screens into the mode table, its resource steps into their place.
  subsystems->sound.Register(adv);
  WireStory(adv, *subsystems);
  WireSaveLoad(adv, *subsystems, packages);
  adv.SetScreen(GM_OPENING, &subsystems->opening);
  return subsystems;
}

}  // namespace advrun
