#pragma once
// Where the subsystems are plugged into the game object: each screen into the mode table, each
// subsystem's part of the resource initialisation into its step, the story engine, the read-text
// record. The start-up calls this once, after the packages are open and before the devices exist.
namespace advrun {

class CADV;
struct GamePackages;

void ComposeSubsystems(CADV& adv, const GamePackages& packages);

}  // namespace advrun
