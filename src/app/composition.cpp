#include "app/composition.h"

#include "app/cadv.h"
#include "storage/pack_file.h"

namespace advrun {

void ComposeSubsystems(CADV& adv, const GamePackages& packages) {
  // Each subsystem adds its wiring here as it arrives: adv.SetScreen(GM_..., &screen),
  // adv.AddInitStep(InitStep::k..., ...), adv.SetStoryStarter(...), adv.SetReadTextRecord(...).
  (void)adv;
  (void)packages;
}

}  // namespace advrun
