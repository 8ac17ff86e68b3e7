// SYSTEM\blank.png (800 x 600, black): the background the scene falls back to when a wipe or page
// effect has covered the screen, read from system.pkd.
#include "asset_registry.h"
#include "canvas.h"

namespace advrun::demo {
namespace {

bool MakeBlankPicture(const AssetOutput& out) {
  const Canvas blank(800, 600, {0, 0, 0, 255});
  return AssetOutput::Write(out.systemTree, "SYSTEM\\blank.png", blank.EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("blank_picture", MakeBlankPicture);
}  // namespace advrun::demo
