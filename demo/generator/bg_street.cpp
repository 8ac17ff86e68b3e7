// BG\street.png and BG\street_night.png (800 x 600): the riverside promenade below Hoshimizaka,
// late in the afternoon and at night. The river runs away on the left behind a railing, street
// lamps and houses line the path on the right, and the little cafe sits on the hill at the end.
#include <cmath>

#include "asset_registry.h"
#include "canvas.h"
#include "scenery.h"

namespace advrun::demo {
namespace {

constexpr float kHorizon = 262.0f;
const Perspective kView{{360.0f, kHorizon}};
constexpr float kGround = 600.0f;  // ground height in picture-plane units
constexpr float kFar = 80.0f;      // the depth where the scene meets the horizon

// Picture-plane x of the bands across the ground.
constexpr float kFarBankEdge = -900.0f;
constexpr float kRiverEdge = 170.0f;
constexpr float kPathLeft = 300.0f;
constexpr float kPathRight = 760.0f;
constexpr float kHouseLine = 820.0f;

const float kLampDepths[] = {1.5f, 2.6f, 4.6f, 8.5f, 16.0f};
const float kHouseSpans[][2] = {{1.0f, 1.9f}, {2.1f, 3.1f}, {3.3f, 4.8f}, {5.2f, 7.5f},
                                {8.0f, 12.0f}};

void PaintFarShore(Canvas& c) {
  // Distant hills along the horizon, then the hill of the cafe on the right.
  std::vector<Point> hills{{0, kHorizon}};
  for (int x = 0; x <= 800; x += 20) {
    hills.push_back({static_cast<float>(x),
                     kHorizon - 22 - 14 * std::sin(x * 0.013f) - 8 * std::sin(x * 0.041f + 1)});
  }
  hills.push_back({800, kHorizon});
  c.FillPolygon(hills, Rgba{118, 132, 168, 255});
  std::vector<Point> slope{{400, kHorizon + 2}};
  AppendCubic(slope, {470, 230}, {520, 180}, {575, 176});
  AppendCubic(slope, {640, 172}, {700, 220}, {800, 240});
  slope.push_back({800, kHorizon + 2});
  c.FillPolygonGradient(slope, 176, {96, 120, 96, 255}, kHorizon, {120, 140, 110, 255});
  // The cafe on top of the slope: a small house with a round window and a chimney.
  c.FillRect(548, 150, 52, 28, Rgba{150, 110, 90, 255});
  c.FillPolygon({{541, 152}, {574, 130}, {607, 152}}, Rgba{90, 60, 60, 255});
  c.FillRect(590, 132, 7, 14, Rgba{90, 70, 70, 255});
  // The town across the river: low roofs.
  for (int k = 0; k < 14; ++k) {
    const float x = k * 24.0f - 10 + 6 * HashNoise(k, 1);
    const float h = 10 + 16 * HashNoise(k, 2);
    c.FillRect(static_cast<int>(x), static_cast<int>(kHorizon - h), 22,
               static_cast<int>(h) + 4, Rgba{100, 108, 140, 255});
  }
}

void PaintGround(Canvas& c) {
  // Far bank, river, grass bank, path and the strip in front of the houses, over an opaque base
  // that keeps the antialiased seams between the bands solid.
  c.FillRect(0, static_cast<int>(kHorizon) + 4, 800, 600, Rgba{130, 140, 130, 255});
  c.FillPolygonGradient(kView.Floor(-40000, kFarBankEdge, kGround, 1, kFar), kHorizon,
                        {120, 140, 110, 255}, 400, {80, 110, 70, 255});
  c.FillPolygonGradient(kView.Floor(kFarBankEdge, kRiverEdge, kGround, 1, kFar), kHorizon,
                        {205, 200, 200, 255}, 600, {70, 110, 150, 255});
  c.FillPolygonGradient(kView.Floor(kRiverEdge, kPathLeft, kGround, 1, kFar), kHorizon,
                        {150, 165, 110, 255}, 600, {90, 135, 70, 255});
  c.FillPolygonGradient(kView.Floor(kPathLeft, kPathRight, kGround, 1, kFar), kHorizon,
                        {200, 190, 182, 255}, 600, {150, 140, 135, 255});
  c.FillPolygonGradient(kView.Floor(kPathRight, 40000, kGround, 1, kFar), kHorizon,
                        {170, 160, 140, 255}, 600, {120, 110, 95, 255});
  // Paving joints across the path, closer together with distance.
  for (float d = 1.15f; d < 30; d *= 1.16f) {
    const Point a = kView.At(kPathLeft, kGround, d), b = kView.At(kPathRight, kGround, d);
    c.DrawLine(a.x, a.y, b.x, b.y, 1.0f, Rgba{120, 110, 105, 90});
  }
  for (float x : {kPathLeft, kPathRight}) {
    const Point a = kView.At(x, kGround, 1), b = kView.At(x, kGround, kFar);
    c.DrawLine(a.x, a.y, b.x, b.y, 2.5f, Rgba{235, 228, 215, 200});
  }
  // Ripples on the river: short light strokes, longer near the viewer.
  for (int k = 0; k < 140; ++k) {
    const float d = 1.0f + 20.0f * HashNoise(k, 5) * HashNoise(k, 6);
    const float x = kFarBankEdge + (kRiverEdge - kFarBankEdge) * HashNoise(k, 7);
    const Point p = kView.At(x, kGround, d);
    if (p.x < 0) continue;
    const float len = 26.0f / d;
    c.DrawLine(p.x - len, p.y, p.x + len, p.y, std::max(0.8f, 2.2f / d),
               Rgba{235, 240, 250, 110});
  }
}

void PaintRailing(Canvas& c) {
  const Rgba rail{230, 232, 236, 255};
  const Rgba shade{150, 155, 165, 255};
  for (float d = 1.05f; d < 30.0f; d *= 1.28f) {
    const Point base = kView.At(kRiverEdge, kGround, d);
    const Point top = kView.At(kRiverEdge, kGround - 80, d);
    c.DrawLine(base.x, base.y, top.x, top.y, 7.0f / d, shade);
    c.DrawLine(base.x + 1.5f / d, base.y, top.x + 1.5f / d, top.y, 3.0f / d, rail);
  }
  for (float h : {80.0f, 45.0f}) {
    std::vector<Point> line;
    for (float d = 1.0f; d < kFar; d *= 1.2f) line.push_back(kView.At(kRiverEdge, kGround - h, d));
    c.StrokePath(line, 4.0f, shade);
    c.StrokePath(line, 2.0f, rail);
  }
}

void PaintHouses(Canvas& c) {
  int k = 0;
  for (const auto& span : kHouseSpans) {
    const Rgba wall = k % 2 ? Rgba{214, 200, 180, 255} : Rgba{196, 186, 176, 255};
    const Rgba roof = k % 2 ? Rgba{110, 80, 80, 255} : Rgba{80, 90, 110, 255};
    const float d0 = span[0], d1 = span[1];
    c.FillPolygon(kView.SideWall(kHouseLine, 330, kGround, d0, d1), wall);
    // The front gable facing the viewer, then the roof slope along the path.
    c.FillPolygon(kView.Face(kHouseLine, 330, kHouseLine + 600, kGround, d0), Shade(wall, 0.8f));
    c.FillPolygon({kView.At(kHouseLine - 30, 340, d0), kView.At(kHouseLine - 30, 340, d1),
                   kView.At(kHouseLine + 260, 190, d1), kView.At(kHouseLine + 260, 190, d0)},
                  roof);
    c.FillPolygon(kView.SideWall(kHouseLine, kGround - 40, kGround, d0, d1), Shade(wall, 0.7f));
    ++k;
  }
  // The fence in front of the houses.
  c.FillPolygon(kView.SideWall(kPathRight + 20, kGround - 70, kGround, 1, 14),
                Rgba{150, 130, 110, 255});
  for (float d = 1.0f; d < 14; d *= 1.12f) {
    const Point a = kView.At(kPathRight + 20, kGround - 70, d);
    const Point b = kView.At(kPathRight + 20, kGround, d);
    c.DrawLine(a.x, a.y, b.x, b.y, 2.0f / std::sqrt(d), Rgba{110, 95, 80, 255});
  }
}

// The house windows: pale glass by day, warm light at night.
void PaintHouseWindows(Canvas& c, bool lit) {
  int k = 0;
  for (const auto& span : kHouseSpans) {
    const float d0 = span[0], d1 = span[1];
    const float step = (d1 - d0) / 3.0f;
    for (int w = 0; w < 2; ++w) {
      if (lit && HashNoise(k, w, 77) < 0.25f) continue;
      const float a = d0 + step * (w + 0.6f);
      const auto pane = kView.SideWall(kHouseLine, 400, 470, a, a + step * 0.7f);
      c.FillPolygon(pane, lit ? Rgba{255, 200, 120, 255} : Rgba{150, 175, 200, 255});
      if (lit) {
        const Point m = kView.At(kHouseLine, 435, a + step * 0.35f);
        c.Glow(m.x, m.y, 60.0f / a, {255, 180, 90, 255}, 0.35f);
      }
    }
    ++k;
  }
}

// Street lamps between the grass and the path; the light is added separately at night.
void PaintLamps(Canvas& c) {
  for (float d : kLampDepths) {
    const Point base = kView.At(kPathLeft - 10, kGround, d);
    const Point top = kView.At(kPathLeft - 10, 180, d);
    const Point arm = kView.At(kPathLeft + 40, 190, d);
    c.DrawLine(base.x, base.y, top.x, top.y, 9.0f / d, Rgba{60, 66, 80, 255});
    c.DrawLine(top.x, top.y, arm.x, arm.y, 5.0f / d, Rgba{60, 66, 80, 255});
    c.FillEllipse(arm.x, arm.y + 8 / d, 22 / d, 9 / d, Rgba{70, 76, 90, 255});
  }
}

void PaintLampLights(Canvas& c) {
  for (float d : kLampDepths) {
    const Point head = kView.At(kPathLeft + 40, 205, d);
    PaintLampLight(c, head.x, head.y, 16.0f / d + 2, {255, 200, 120, 255});
    // The pool of light on the path.
    const Point pool = kView.At(kPathLeft + 80, kGround, d);
    c.FillEllipse(pool.x, pool.y, 150 / d, 28 / d, Rgba{255, 210, 140, 26});
    c.FillEllipse(pool.x, pool.y, 100 / d, 18 / d, Rgba{255, 210, 140, 30});
  }
  // Lit windows of the town across the river and their wavering streaks on the water.
  for (int k = 0; k < 30; ++k) {
    const float x = 4 + 300 * HashNoise(k, 21);
    const float y = kHorizon - 4 - 12 * HashNoise(k, 22);
    c.FillRect(static_cast<int>(x), static_cast<int>(y), 3, 2, {255, 210, 130, 230});
    for (int r = 0; r < 6; ++r) {
      const float ry = kHorizon + 6 + r * 3.0f + 4 * HashNoise(k, 23);
      const float half = 1.0f + 2.0f * HashNoise(k, r, 24);
      c.DrawLine(x + 1.5f - half, ry, x + 1.5f + half, ry, 1.0f,
                 Rgba{255, 200, 120, static_cast<std::uint8_t>(140 - r * 20)});
    }
  }
}

Canvas DrawStreet(bool night) {
  Canvas picture(800, 600);
  if (night) {
    PaintSky(picture, 0, 0, 800, 270, {30, 40, 90, 255}, {48, 52, 106, 255}, {86, 72, 118, 255});
    ScatterStars(picture, 0, 0, 800, 250, 0.05f, 31);
    picture.FillCircle(660, 80, 26, {255, 248, 220, 255});
    picture.FillCircle(672, 72, 24, {44, 50, 100, 255});
    picture.Glow(655, 84, 90, {200, 210, 255, 255}, 0.25f);
  } else {
    PaintSky(picture, 0, 0, 800, 270, {92, 140, 210, 255}, {170, 198, 232, 255},
             {250, 214, 178, 255});
    picture.Glow(140, 230, 220, {255, 225, 170, 255}, 0.5f);
    PaintCloud(picture, 180, 90, 190, {255, 246, 236, 255}, {226, 196, 190, 255});
    PaintCloud(picture, 560, 60, 150, {255, 246, 236, 255}, {220, 196, 196, 255});
    PaintCloud(picture, 700, 150, 100, {255, 240, 226, 255}, {226, 196, 190, 255});
  }
  Canvas land(800, 600);
  PaintFarShore(land);
  PaintGround(land);
  PaintHouses(land);
  PaintRailing(land);
  PaintLamps(land);
  if (!night) PaintHouseWindows(land, false);
  if (night) ApplyNightTint(land);
  picture.Draw(land, 0, 0);
  // The cafe's window is lit in both: someone is always there.
  picture.FillCircle(566, 163, 6, {255, 205, 120, 255});
  if (night) {
    picture.Glow(566, 163, 40, {255, 190, 100, 255}, 0.5f);
    PaintHouseWindows(picture, true);
    PaintLampLights(picture);
  } else {
    // Warm late-afternoon light over everything near the horizon.
    picture.Glow(140, 260, 420, {255, 200, 140, 255}, 0.25f);
  }
  return picture;
}

bool MakeStreet(const AssetOutput& out) {
  return AssetOutput::Write(out.bgTree, "BG\\street.png", DrawStreet(false).EncodePng()) &&
         AssetOutput::Write(out.bgTree, "BG\\street_night.png", DrawStreet(true).EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("bg_street", MakeStreet);
}  // namespace advrun::demo
