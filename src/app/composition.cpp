#include "app/composition.h"

#include "app/cadv.h"
#include "app/game_sound.h"
#include "screens/opening/opening_screen.h"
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

// Holds the subsystem objects as members, in the order they are made. The sound comes first: the
// screens borrow its channels, so it must outlive them.
class Subsystems final : public ComposedSubsystems {
 public:
  Subsystems(CADV& adv, const GamePackages& packages)
      : story(Story::Services{adv.frame, adv.graphics, adv.systemData, adv.unlockData,
                              sound.Channels(), packages,
                              [&adv] { return adv.GameClock().NowMs(); }}),
        // Until the title screen exists, the opening leads straight into the story.
        opening([&adv] { adv.StartScript("startup"); }) {}

  GameSound sound;
  Story story;
  StoryLinks storyLinks{story};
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

}  // namespace

std::unique_ptr<ComposedSubsystems> ComposeSubsystems(CADV& adv, const GamePackages& packages) {
  auto subsystems = std::make_unique<Subsystems>(adv, packages);
  // One block per subsystem: its screens into the mode table, its resource steps into their place.
  subsystems->sound.Register(adv);
  WireStory(adv, *subsystems);
  adv.SetScreen(GM_OPENING, &subsystems->opening);
  return subsystems;
}

}  // namespace advrun
