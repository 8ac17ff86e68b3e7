// The region mask of the demo's clickable scene (SCP\star_watch.scp, SCP\OMOIDE\05.scp), drawn
// over the spots of BG\sky_meteor.png:
//
// CLICKABLE\star_sky.png (800 x 600): pure red (region A) along the shooting star from its head
//   at (330, 250) up to its tail at (640, 70); pure green (B) over the Milky Way's band on the left;
//   pure blue (C) around the pair of bright stars near (460, 58). Everything else is clear (no
//   region). The colours are exact, without antialiasing: the engine reads them as region numbers.
#include <algorithm>
#include <cmath>

#include "asset_registry.h"
#include "canvas.h"

namespace advrun::demo {
namespace {

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool MakeClickableMask(const AssetOutput& out) {
  Canvas mask(800, 600);
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      if (DistanceToSegment(px, py, 330, 250, 640, 70) < 24 || std::hypot(px - 330, py - 250) < 40) {
        mask.Set(x, y, red);
      } else if (std::hypot(px - 460, py - 58) < 32) {
        mask.Set(x, y, blue);
      } else if (x < 300 && y < 430 && std::fabs(0.6f * px - py + 120) < 60) {
        // The band the background paints along y = 0.6 x + 120.
        mask.Set(x, y, green);
      }
    }
  }
  return AssetOutput::Write(out.systemTree, "CLICKABLE\\star_sky.png", mask.EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("clickable_mask", MakeClickableMask);
}  // namespace advrun::demo
