// BG\cafe.png and BG\cafe_night.png (800 x 600): inside the little cafe on Hoshimizaka, seen from
// across the counter: shelves of cups and bean jars, a chalk menu, pendant lamps, and the big
// arched window that shows the sky (blue by day, full of stars at night).
#include <algorithm>
#include <cmath>

#include "asset_registry.h"
#include "canvas.h"
#include "scenery.h"

namespace advrun::demo {
namespace {

// The y where the wall ends and the counter begins. PaintWall fills down to it and PaintCounter
// draws from it.
constexpr float kCounterTop = 392.0f;
// Shared by PaintLamps and PaintLampLights, so each light is centred under its shade.
const float kLampX[] = {80.0f, 420.0f};

// The same outline is the sky's fill region, the hole in the wall and the frame's stroke path. The
// arch has centre (615, 200) and radius 145. For example, k = 16 gives a = 1.5π and the point
// (615, 55), the top of the arch.
std::vector<Point> WindowOutline() {
  // An arched window: straight sides from y 350 up to 200, a half circle above.
  std::vector<Point> outline{{470, 350}, {470, 200}};
  for (int k = 1; k < 32; ++k) {
    // a runs from just past π to just before 2π. The sine is negative there, so the arc bulges
    // upward from y 200.
    const float a = 3.14159265f + 3.14159265f * k / 32;
    outline.push_back({615 + 145 * std::cos(a), 200 + 145 * std::sin(a)});
  }
  outline.push_back({760, 200});
  outline.push_back({760, 350});
  return outline;
}

// The sky goes on the bottom canvas. The room is later drawn over it, and the sky shows only
// through the hole left for the window.
void PaintSkyInWindow(Canvas& c, bool night) {
  if (night) {
    PaintStarrySkyInside(c, WindowOutline(), {14, 20, 60, 255}, {60, 60, 110, 255}, 0.09f, 5);
    // The town far below: a dark band with lit windows.
    c.FillRect(470, 318, 290, 32, Rgba{26, 28, 52, 255});
    // Each light's position comes from HashNoise keyed by its index, with two different second
    // keys for x and y.
    for (int k = 0; k < 26; ++k) {
      c.FillRect(474 + static_cast<int>(280 * HashNoise(k, 1)),
                 322 + static_cast<int>(22 * HashNoise(k, 2)), 3, 2, Rgba{255, 210, 130, 255});
    }
    c.FillCircle(690, 120, 16, {255, 248, 220, 255});
    c.Glow(690, 120, 60, {220, 220, 255, 255}, 0.3f);
  } else {
    c.FillPolygonGradient(WindowOutline(), 55, {110, 170, 230, 255}, 350, {200, 226, 245, 255});
    PaintCloud(c, 560, 150, 110, {255, 255, 255, 255}, {210, 220, 236, 255});
    PaintCloud(c, 700, 240, 80, {255, 255, 255, 255}, {210, 220, 236, 255});
    c.FillRect(470, 318, 290, 32, Rgba{120, 150, 120, 255});
    // Twelve buildings placed 24 px apart from x 474. Their tops vary through HashNoise by up to
    // 10 px.
    for (int k = 0; k < 12; ++k) {
      c.FillRect(474 + 24 * k, 310 + static_cast<int>(10 * HashNoise(k, 4)), 20, 40,
                 Rgba{200, 196, 188, 255});
    }
  }
}

// The wall is filled inside the rectangle but not inside the window outline. In the shader, x / 40
// picks a 40 px board. The first 2 px of each board are dimmed to 0.75, and the colour blends
// darker toward the bottom over 400 px.
void PaintWall(Canvas& c) {
  // Wood boards with the window cut out.
  c.FillShape({{{0, 0}, {800, 0}, {800, kCounterTop}, {0, kCounterTop}}, WindowOutline()},
              [](int x, int y) {
                const int board = x / 40;
                const float grain = 0.92f + 0.08f * HashNoise(board, y / 6, 3);
                const float edge = (x % 40 < 2) ? 0.75f : 1.0f;
                return Shade(MixRgba({132, 88, 58, 255}, {98, 64, 42, 255}, y / 400.0f),
                             grain * edge * (0.94f + 0.06f * HashNoise(board, 0, 9)));
              });
  // The window frame and its glazing bars.
  auto outline = WindowOutline();
  // Repeating the first point closes the path, so the stroke also covers the sill edge from (760,
  // 350) back to (470, 350).
  outline.push_back(outline.front());
  // A wide dark stroke and then a narrow lighter one on the same path give a two-tone frame.
  c.StrokePath(outline, 14.0f, Rgba{70, 44, 30, 255});
  c.StrokePath(outline, 6.0f, Rgba{120, 80, 52, 255});
  c.DrawLine(615, 56, 615, 350, 6.0f, Rgba{84, 54, 36, 255});
  c.DrawLine(470, 220, 760, 220, 6.0f, Rgba{84, 54, 36, 255});
  c.FillRect(456, 348, 318, 14, Rgba{86, 56, 38, 255});
  // A small potted plant on the sill.
  c.FillRoundedRect(700, 318, 34, 32, 4, Rgba{180, 96, 70, 255});
  // Seven leaves at angles from -2.6 to -0.5 rad, 0.35 apart, on a radius of 22 around (717, 314).
  // Negative sines put them above the pot.
  for (int k = 0; k < 7; ++k) {
    const float a = -2.6f + k * 0.35f;
    c.FillEllipse(717 + 22 * std::cos(a), 314 + 22 * std::sin(a), 10, 5, Rgba{70, 130, 70, 255});
  }
}

void PaintShelves(Canvas& c) {
  // The chalk menu board.
  c.FillRoundedRect(150, 28, 210, 96, 6, Rgba{80, 54, 36, 255});
  c.FillRect(158, 36, 194, 80, Rgba{40, 48, 44, 255});
  const Rgba chalk{236, 232, 220, 200};
  c.DrawLine(210, 50, 300, 50, 2.0f, chalk);
  for (int k = 0; k < 3; ++k) {
    const float y = 70 + k * 14;
    c.DrawLine(172, y, 250 + 30 * HashNoise(k, 8), y, 1.2f, chalk);
    c.DrawLine(310, y, 336, y, 1.2f, chalk);
  }
  c.FillCircle(190, 50, 4, {255, 220, 120, 220});
  // Two shelves with cups, jars of beans and bottles.
  for (int row = 0; row < 2; ++row) {
    const float y = 205 + row * 95;
    c.FillRect(30, static_cast<int>(y), 400, 10, Rgba{150, 104, 66, 255});
    c.FillRect(30, static_cast<int>(y) + 10, 400, 4, Rgba{60, 38, 26, 200});
    // Nine slots 43 px apart. HashNoise picks the item: below 0.4 a cup, below 0.75 a jar,
    // otherwise a bottle.
    for (int k = 0; k < 9; ++k) {
      const float x = 44 + k * 43.0f;
      const float kind = HashNoise(k, row, 12);
      if (kind < 0.4f) {
        // A cup with a handle.
        const Rgba cup = HashNoise(k, row, 13) < 0.5f ? Rgba{244, 240, 230, 255}
                                                      : Rgba{150, 190, 200, 255};
        c.FillRoundedRect(static_cast<int>(x), static_cast<int>(y) - 22, 24, 22, 5, cup);
        c.StrokePath({{x + 24, y - 17}, {x + 31, y - 14}, {x + 30, y - 7}, {x + 23, y - 6}},
                     2.5f, cup);
      } else if (kind < 0.75f) {
        // A glass jar of beans.
        c.FillRoundedRect(static_cast<int>(x), static_cast<int>(y) - 44, 30, 44, 6,
                          Rgba{200, 220, 226, 150});
        c.FillRoundedRect(static_cast<int>(x) + 2, static_cast<int>(y) - 32, 26, 30, 5,
                          Rgba{92, 54, 32, 255});
        c.FillRect(static_cast<int>(x) + 1, static_cast<int>(y) - 50, 28, 7,
                   Rgba{170, 130, 80, 255});
      } else {
        // A bottle.
        const Rgba glass = HashNoise(k, row, 14) < 0.5f ? Rgba{60, 110, 70, 235}
                                                        : Rgba{130, 60, 50, 235};
        c.FillRoundedRect(static_cast<int>(x) + 4, static_cast<int>(y) - 52, 20, 52, 5, glass);
        c.FillRect(static_cast<int>(x) + 10, static_cast<int>(y) - 66, 8, 16, glass);
        c.FillRect(static_cast<int>(x) + 7, static_cast<int>(y) - 38, 14, 14,
                   Rgba{236, 226, 200, 255});
      }
    }
  }
}

void PaintCounter(Canvas& c) {
  c.VerticalGradient(0, static_cast<int>(kCounterTop) + 18, 800, 200, {84, 50, 32, 255},
                     {52, 30, 20, 255});
  for (int x = 30; x < 800; x += 120) {
    c.StrokeRect(x, static_cast<int>(kCounterTop) + 40, 96, 150, 2, Rgba{40, 22, 14, 200});
  }
  // The top strip comes after the panelled front, so it covers the top 18 px from kCounterTop.
  c.VerticalGradient(0, static_cast<int>(kCounterTop), 800, 18, {190, 130, 80, 255},
                     {120, 76, 46, 255});
  c.FillRect(0, static_cast<int>(kCounterTop), 800, 2, Rgba{230, 180, 130, 255});
  // A coffee siphon at the left end and a cup on its saucer at the right.
  c.FillRect(60, 300, 6, 92, Rgba{60, 60, 66, 255});
  c.FillRoundedRect(40, 384, 60, 10, 3, Rgba{60, 60, 66, 255});
  c.FillRoundedRect(92, 296, 22, 46, 6, Rgba{210, 226, 232, 170});
  c.FillCircle(103, 362, 22, {210, 226, 232, 170});
  c.FillCircle(103, 366, 17, {80, 44, 26, 230});
  c.FillEllipse(700, 390, 34, 7, Rgba{244, 240, 230, 255});
  c.FillRoundedRect(684, 366, 32, 24, 6, Rgba{244, 240, 230, 255});
  c.StrokePath({{716, 372}, {726, 376}, {724, 384}, {714, 386}}, 3.0f, Rgba{244, 240, 230, 255});
}

void PaintLamps(Canvas& c) {
  for (float x : kLampX) {
    c.DrawLine(x, 0, x, 58, 2.0f, Rgba{40, 30, 24, 255});
    std::vector<Point> shade{{x - 8, 56}, {x + 8, 56}};
    AppendQuadratic(shade, {x + 30, 62}, {x + 34, 88});
    shade.push_back({x - 34, 88});
    AppendQuadratic(shade, {x - 30, 62}, {x - 8, 56});
    c.FillPolygonGradient(shade, 56, {210, 160, 80, 255}, 88, {150, 100, 46, 255});
  }
}

// strength scales both glows: 1.0 at night and 0.4 by day.
void PaintLampLights(Canvas& c, float strength) {
  for (float x : kLampX) {
    c.FillEllipse(x, 90, 26, 6, Rgba{255, 240, 200, 255});
    c.Glow(x, 96, 260, {255, 190, 110, 255}, 0.35f * strength);
    c.Glow(x, 92, 60, {255, 220, 150, 255}, 0.6f * strength);
  }
}

// The room is painted on a second canvas, so the night Multiply darkens only the room and not the
// sky. The lamp light and glows are added after compositing, so the darkening does not dim them.
Canvas DrawCafe(bool night) {
  Canvas picture(800, 600);
  PaintSkyInWindow(picture, night);
  Canvas room(800, 600);
  PaintWall(room);
  PaintShelves(room);
  PaintLamps(room);
  PaintCounter(room);
  // The factors cut blue most and red least, which dims the room and warms it.
  if (night) room.Multiply(0, 0, 800, 600, 0.55f, 0.46f, 0.42f);
  picture.Draw(room, 0, 0);
  if (night) {
    PaintLampLights(picture, 1.0f);
    picture.Glow(400, 420, 420, {255, 170, 90, 255}, 0.18f);
  } else {
    PaintLampLights(picture, 0.4f);
    picture.Glow(615, 220, 320, {255, 250, 230, 255}, 0.25f);
  }
  return picture;
}

// With &&, the night picture is not made if writing the day picture fails. The function then
// returns false.
bool MakeCafe(const AssetOutput& out) {
  return AssetOutput::Write(out.bgTree, "BG\\cafe.png", DrawCafe(false).EncodePng()) &&
         AssetOutput::Write(out.bgTree, "BG\\cafe_night.png", DrawCafe(true).EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("bg_cafe", MakeCafe);
}  // namespace advrun::demo
