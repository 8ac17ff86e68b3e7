#include "app/composition.h"

#include "app/cadv.h"
#include "app/game_sound.h"
#include "app/story/story_subsystem.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// Holds the subsystem objects as members; each subsystem adds its own here as it arrives.
// The sound comes first: the screens borrow its channels, so it must outlive them.
class Subsystems final : public ComposedSubsystems {
 public:
  GameSound sound;
  std::unique_ptr<StorySubsystem> story;
};

}  // namespace

std::unique_ptr<ComposedSubsystems> ComposeSubsystems(CADV& adv, const GamePackages& packages) {
  auto subsystems = std::make_unique<Subsystems>();
  // Wiring, one block per subsystem: adv.SetScreen(GM_..., &subsystems->screen),
  // adv.AddInitStep(InitStep::k..., ...), adv.SetStoryStarter(...), adv.SetSoundStarter(...),
  // adv.SetReadTextRecord(...).
  subsystems->sound.Register(adv);
  subsystems->story = ComposeStory(adv, packages, subsystems->sound);
  return subsystems;
}

}  // namespace advrun
