#pragma once
// Where the subsystems are plugged into the game object: each screen into the mode table, each
// subsystem's part of the resource initialisation into its step, the story engine, the sound
// device, the read-text record. The start-up calls this once, after the packages are open and
// before the devices exist; the objects made here live as long as the run.
#include <memory>

namespace advrun {

class CADV;
struct GamePackages;

// Owns whatever the composition made.
class ComposedSubsystems {
 public:
  virtual ~ComposedSubsystems() = default;
};

std::unique_ptr<ComposedSubsystems> ComposeSubsystems(CADV& adv, const GamePackages& packages);

}  // namespace advrun
