// BG\classroom.png (800 x 600): an empty classroom after school, the setting sun coming in through
// the windows on the left and laying warm patches across the desks and the floor.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "asset_registry.h"
#include "canvas.h"
#include "scenery.h"

namespace advrun::demo {
namespace {

const Perspective kView{{420.0f, 240.0f}};
constexpr float kBack = 2.6f;  // depth of the blackboard wall
constexpr float kFloor = 600.0f;

const float kWindowSpans[][2] = {{1.04f, 1.42f}, {1.52f, 1.92f}, {2.02f, 2.45f}};

void PaintRoomBox(Canvas& c) {
  c.FillPolygonGradient(kView.Floor(0, 800, 0, 1, kBack), 0, {200, 186, 168, 255}, 150,
                        {226, 212, 190, 255});
  c.FillPolygonGradient(kView.SideWall(0, 0, kFloor, 1, kBack), 0, {170, 150, 132, 255}, 600,
                        {196, 170, 140, 255});
  c.FillPolygonGradient(kView.SideWall(800, 0, kFloor, 1, kBack), 0, {236, 214, 184, 255}, 600,
                        {214, 188, 150, 255});
  c.FillPolygonGradient(kView.Floor(0, 800, kFloor, 1, kBack), 380, {160, 112, 74, 255}, 600,
                        {128, 86, 56, 255});
  c.FillPolygon(kView.Face(0, 0, 800, kFloor, kBack), Rgba{232, 216, 192, 255});
  // Floor boards and the skirting along the walls.
  for (float x = 20; x < 800; x += 48) {
    const Point a = kView.At(x, kFloor, 1), b = kView.At(x, kFloor, kBack);
    c.DrawLine(a.x, a.y, b.x, b.y, 1.0f, Rgba{96, 64, 42, 140});
  }
  c.FillPolygon(kView.Face(0, kFloor - 30, 800, kFloor, kBack), Rgba{120, 92, 70, 255});
  c.FillPolygon(kView.SideWall(800, kFloor - 30, kFloor, 1, kBack), Rgba{130, 100, 76, 255});
  // Ceiling lights (off).
  for (float x : {180.0f, 560.0f}) {
    for (float d : {1.3f, 1.9f}) {
      c.FillPolygon(kView.Floor(x - 60, x + 60, 2, d, d + 0.18f), Rgba{240, 236, 226, 255});
    }
  }
}

void PaintBlackboard(Canvas& c) {
  c.FillPolygon(kView.Face(110, 150, 690, 440, kBack), Rgba{140, 104, 70, 255});
  c.FillPolygonGradient(kView.Face(126, 164, 674, 426, kBack), 200, {46, 86, 66, 255}, 400,
                        {36, 70, 54, 255});
  c.FillPolygon(kView.Face(120, 430, 680, 446, kBack), Rgba{110, 80, 56, 255});
  // Chalk: the date column, a few lines of notes and a little star doodle.
  const Rgba chalk{236, 240, 232, 190};
  auto line = [&](float x0, float y0, float x1, float y1) {
    const Point a = kView.At(x0, y0, kBack), b = kView.At(x1, y1, kBack);
    c.DrawLine(a.x, a.y, b.x, b.y, 1.4f, chalk);
  };
  line(620, 200, 620, 380);
  line(640, 200, 640, 300);
  for (int k = 0; k < 4; ++k) {
    const float y = 210 + k * 44;
    line(170, y, 330 + 60 * HashNoise(k, 2), y + 2);
    if (k % 2 == 0) line(180, y + 20, 280 + 40 * HashNoise(k, 3), y + 21);
  }
  const Point star = kView.At(460, 300, kBack);
  std::vector<Point> outline;
  for (int k = 0; k <= 10; ++k) {
    const float a = -1.5708f + k * 3.14159265f * 2 / 5 * 2;
    outline.push_back({star.x + 20 * std::cos(a), star.y + 20 * std::sin(a)});
  }
  c.StrokePath(outline, 1.6f, chalk);
  // The clock above the board.
  const Point clock = kView.At(400, 85, kBack);
  c.FillCircle(clock.x, clock.y, 17, Rgba{90, 80, 72, 255});
  c.FillCircle(clock.x, clock.y, 14, Rgba{248, 244, 236, 255});
  c.DrawLine(clock.x, clock.y, clock.x + 6, clock.y + 5, 1.6f, Rgba{40, 40, 40, 255});
  c.DrawLine(clock.x, clock.y, clock.x - 1, clock.y - 10, 1.2f, Rgba{40, 40, 40, 255});
}

void PaintWindows(Canvas& c) {
  for (const auto& span : kWindowSpans) {
    const float d0 = span[0], d1 = span[1];
    const auto pane = kView.SideWall(0, 110, 400, d0, d1);
    float top = pane[0].y, bottom = pane[3].y;
    c.FillPolygon(pane, [&](int, int y) {
      const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
      return t < 0.55f ? MixRgba({150, 140, 196, 255}, {255, 170, 110, 255}, t / 0.55f)
                       : MixRgba({255, 170, 110, 255}, {255, 226, 160, 255}, (t - 0.55f) / 0.45f);
    });
    // Rooftops far away in the lower part of the panes.
    for (int k = 0; k < 5; ++k) {
      const float a = d0 + (d1 - d0) * k / 5.0f, b = a + (d1 - d0) / 5.0f;
      const float h = 340 - 30 * HashNoise(k, static_cast<int>(d0 * 10));
      c.FillPolygon(kView.SideWall(0, h, 400, a, b), Rgba{150, 96, 100, 255});
    }
    // Frame and glazing bars.
    const Rgba frame{216, 210, 200, 255};
    const float mid = (d0 + d1) / 2;
    for (const auto& [ya, yb, da, db] :
         {std::tuple{110.0f, 110.0f, d0, d1}, std::tuple{400.0f, 400.0f, d0, d1},
          std::tuple{255.0f, 255.0f, d0, d1}, std::tuple{110.0f, 400.0f, d0, d0},
          std::tuple{110.0f, 400.0f, d1, d1}, std::tuple{110.0f, 400.0f, mid, mid}}) {
      const Point a = kView.At(0, ya, da), b = kView.At(0, yb, db);
      c.DrawLine(a.x, a.y, b.x, b.y, 5.0f / da, frame);
    }
    // Curtains gathered at the near edge.
    c.FillPolygonGradient(kView.SideWall(0, 96, 430, d0 - 0.05f, d0 + 0.04f), 96,
                          {236, 226, 200, 255}, 430, {214, 196, 166, 255});
    // The sill.
    c.FillPolygon(kView.SideWall(0, 400, 418, d0 - 0.02f, d1 + 0.02f), Rgba{190, 176, 160, 255});
  }
}

void PaintRightWall(Canvas& c) {
  // A notice board with pinned sheets, and the door at the back.
  c.FillPolygon(kView.SideWall(800, 150, 330, 1.25f, 1.75f), Rgba{186, 146, 100, 255});
  const Rgba sheets[] = {{250, 250, 244, 255}, {250, 226, 200, 255}, {214, 232, 250, 255},
                         {250, 246, 200, 255}};
  for (int k = 0; k < 4; ++k) {
    const float d = 1.3f + 0.11f * k;
    c.FillPolygon(kView.SideWall(800, 170 + 20 * (k % 2), 260 + 20 * (k % 2), d, d + 0.08f),
                  sheets[k]);
  }
  c.FillPolygon(kView.SideWall(800, 160, kFloor, 2.0f, 2.38f), Rgba{150, 112, 78, 255});
  c.FillPolygon(kView.SideWall(800, 200, 330, 2.06f, 2.32f), Rgba{214, 200, 176, 255});
}

// One desk and its chair at (x, depth d), facing the blackboard.
void PaintDesk(Canvas& c, float x, float d) {
  const Rgba metal{96, 96, 108, 255};
  const Rgba top{206, 164, 112, 255};
  const Rgba panel{156, 114, 74, 255};
  for (float lx : {x - 52, x + 52}) {
    for (float ld : {d + 0.01f, d + 0.1f}) {
      const Point a = kView.At(lx, 450, ld), b = kView.At(lx, kFloor, ld);
      c.DrawLine(a.x, a.y, b.x, b.y, 3.0f / d, metal);
    }
  }
  c.FillPolygon(kView.Face(x - 58, 446, x + 58, 490, d + 0.11f), panel);
  c.FillPolygon(kView.Floor(x - 60, x + 60, 440, d, d + 0.11f), top);
  c.FillPolygon(kView.Face(x - 60, 440, x + 60, 450, d), Shade(top, 0.8f));
  // The chair in front of the desk, its back toward the viewer.
  const float cd = d - 0.07f;
  for (float lx : {x - 34, x + 34}) {
    const Point a = kView.At(lx, 470, cd), b = kView.At(lx, kFloor, cd);
    c.DrawLine(a.x, a.y, b.x, b.y, 3.0f / cd, metal);
  }
  c.FillPolygon(kView.Face(x - 38, 420, x + 38, 470, cd), Rgba{170, 124, 80, 255});
  c.FillPolygon(kView.Face(x - 38, 420, x + 38, 428, cd), Rgba{196, 150, 100, 255});
}

void PaintDesks(Canvas& c) {
  for (float d : {2.25f, 1.95f, 1.65f, 1.35f, 1.08f}) {
    for (float x : {150.0f, 330.0f, 510.0f, 690.0f}) PaintDesk(c, x, d);
  }
}

// Patches of sun thrown across the floor (under the desks).
void PaintSunPatches(Canvas& c) {
  for (const auto& span : kWindowSpans) {
    const float d0 = span[0] + 0.12f, d1 = span[1] + 0.22f;
    c.FillPolygon({kView.At(60, kFloor, d0), kView.At(560, kFloor, d0 + 0.05f),
                   kView.At(560, kFloor, d1 + 0.05f), kView.At(60, kFloor, d1)},
                  Rgba{255, 190, 110, 60});
  }
}

// Faint beams in the air and a warm haze near the windows.
void PaintSunlight(Canvas& c) {
  for (const auto& span : kWindowSpans) {
    const float d0 = span[0] + 0.12f, d1 = span[1] + 0.22f;
    c.FillPolygon({kView.At(0, 110, span[0]), kView.At(0, 400, span[0]),
                   kView.At(560, kFloor, d0 + 0.05f), kView.At(560, kFloor, d1 + 0.05f),
                   kView.At(0, 400, span[1]), kView.At(0, 110, span[1])},
                  Rgba{255, 200, 140, 16});
  }
  c.Glow(60, 260, 420, {255, 180, 110, 255}, 0.3f);
}

bool MakeClassroom(const AssetOutput& out) {
  // An opaque base, so the antialiased seams where walls, floor and ceiling meet stay solid.
  Canvas picture(800, 600, {210, 194, 172, 255});
  PaintRoomBox(picture);
  PaintBlackboard(picture);
  PaintRightWall(picture);
  PaintWindows(picture);
  PaintSunPatches(picture);
  PaintDesks(picture);
  PaintSunlight(picture);
  return AssetOutput::Write(out.bgTree, "BG\\classroom.png", picture.EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("bg_classroom", MakeClassroom);
}  // namespace advrun::demo
