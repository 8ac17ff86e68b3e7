// BG\sky_night.png and BG\sky_meteor.png (800 x 600): the starry sky above the promenade, with the
// Milky Way across it; the second picture adds the shooting star. The bottom edge continues the
// top of street_night.png, so a scroll from the street up into the sky joins seamlessly.
#include <algorithm>
#include <cmath>

#include "asset_registry.h"
#include "canvas.h"
#include "scenery.h"

namespace advrun::demo {
namespace {

Canvas DrawSky() {
  Canvas sky(800, 600);
  PaintSky(sky, 0, 0, 800, 600, {6, 8, 30, 255}, {16, 22, 62, 255}, {30, 40, 90, 255}, 0.5f);
  // The Milky Way: a soft diagonal band of light with darker lanes, then the stars over it.
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const float across = (x * 0.6f - y + 120) / 160.0f;
      const float band = std::exp(-across * across);
      const float lanes = 0.7f + 0.3f * std::sin(x * 0.031f + y * 0.017f) *
                                     std::sin(x * 0.013f - y * 0.029f + 1.3f);
      const float grain = 0.75f + 0.25f * HashNoise(x / 3, y / 3, 41);
      // Faded out toward the bottom edge, which joins the evening glow of street_night.png.
      const float toBottom = std::clamp((560.0f - y) / 260.0f, 0.0f, 1.0f);
      const float light = band * lanes * grain * toBottom;
      if (light > 0.02f) sky.Blend(x, y, {190, 180, 230, 255}, light * 0.32f);
    }
  }
  ScatterStars(sky, 0, 0, 800, 600, 0.11f, 63);
  ScatterStars(sky, 0, 0, 800, 420, 0.05f, 64);
  return sky;
}

void PaintShootingStar(Canvas& sky) {
  // A tapering streak from the upper right down to the left, bright at its head.
  const Point tail{640, 70}, head{330, 250};
  constexpr int kSegments = 40;
  for (int k = 0; k < kSegments; ++k) {
    const float t0 = static_cast<float>(k) / kSegments, t1 = static_cast<float>(k + 1) / kSegments;
    const Point a{tail.x + (head.x - tail.x) * t0, tail.y + (head.y - tail.y) * t0};
    const Point b{tail.x + (head.x - tail.x) * t1, tail.y + (head.y - tail.y) * t1};
    sky.DrawLine(a.x, a.y, b.x, b.y, 0.6f + 3.0f * t1,
                 {255, 250, 220, static_cast<std::uint8_t>(40 + 200 * t1)});
  }
  sky.Glow(head.x, head.y, 60, {220, 230, 255, 255}, 0.6f);
  sky.FillCircle(head.x, head.y, 4, {255, 255, 255, 255});
}

bool MakeNightSky(const AssetOutput& out) {
  Canvas sky = DrawSky();
  if (!AssetOutput::Write(out.bgTree, "BG\\sky_night.png", sky.EncodePng())) return false;
  PaintShootingStar(sky);
  return AssetOutput::Write(out.bgTree, "BG\\sky_meteor.png", sky.EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("bg_night_sky", MakeNightSky);
}  // namespace advrun::demo
