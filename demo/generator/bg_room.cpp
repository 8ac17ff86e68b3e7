// BG\room.png and BG\room_night.png (800 x 600): Minato's small bedroom, in the morning sun and
// at night by the desk lamp and the moon. A window with curtains on the back wall, the bed along
// the right wall, the desk and a bookshelf on the left.
#include <algorithm>
#include <cmath>
#include <utility>

#include "asset_registry.h"
#include "canvas.h"
#include "scenery.h"

namespace advrun::demo {
namespace {

const Perspective kView{{380.0f, 250.0f}};
constexpr float kBack = 1.9f;
constexpr float kFloor = 600.0f;

// The window pane on the back wall, in picture-plane units at the back depth.
constexpr float kPaneLeft = 220, kPaneRight = 560, kPaneTop = 110, kPaneBottom = 380;

std::vector<Point> Pane() { return kView.Face(kPaneLeft, kPaneTop, kPaneRight, kPaneBottom, kBack); }

void PaintSkyInPane(Canvas& c, bool night) {
  if (night) {
    PaintStarrySkyInside(c, Pane(), {16, 22, 64, 255}, {50, 56, 110, 255}, 0.08f, 17);
    const Point moon = kView.At(470, 170, kBack);
    c.Glow(moon.x, moon.y, 70, {210, 220, 255, 255}, 0.35f);
    c.FillCircle(moon.x, moon.y, 15, {255, 250, 226, 255});
  } else {
    c.FillPolygonGradient(Pane(), Pane()[0].y, {120, 180, 236, 255}, Pane()[2].y,
                          {214, 234, 250, 255});
    const Point cloud = kView.At(330, 190, kBack);
    PaintCloud(c, cloud.x, cloud.y, 80, {255, 255, 255, 255}, {214, 224, 240, 255});
  }
  // Roofs of the houses across the street along the bottom of the pane.
  for (int k = 0; k < 5; ++k) {
    const float x0 = kPaneLeft + k * 68.0f, h = 320 + 26 * HashNoise(k, 40);
    c.FillPolygon(kView.Face(x0, h, x0 + 70, kPaneBottom, kBack),
                  night ? Rgba{30, 32, 56, 255} : Rgba{150, 120, 116, 255});
  }
}

void PaintRoom(Canvas& c) {
  // An opaque base (all but the pane), so the antialiased seams between walls, floor and ceiling
  // stay solid; then walls, floor and ceiling.
  c.FillShape({{{0, 0}, {800, 0}, {800, 600}, {0, 600}}, Pane()},
              [](int, int) { return Rgba{214, 200, 180, 255}; });
  c.FillShape({kView.Face(0, 0, 800, kFloor, kBack), Pane()},
              [](int, int y) { return MixRgba({236, 226, 206, 255}, {220, 204, 180, 255}, y / 600.0f); });
  c.FillPolygonGradient(kView.SideWall(0, 0, kFloor, 1, kBack), 0, {214, 200, 178, 255}, 600,
                        {190, 172, 150, 255});
  c.FillPolygonGradient(kView.SideWall(800, 0, kFloor, 1, kBack), 0, {226, 212, 190, 255}, 600,
                        {204, 186, 160, 255});
  c.FillPolygon(kView.Floor(0, 800, 0, 1, kBack), Rgba{240, 234, 222, 255});
  c.FillPolygonGradient(kView.Floor(0, 800, kFloor, 1, kBack), 420, {176, 136, 100, 255}, 600,
                        {146, 108, 76, 255});
  for (float x = 30; x < 800; x += 56) {
    const Point a = kView.At(x, kFloor, 1), b = kView.At(x, kFloor, kBack);
    c.DrawLine(a.x, a.y, b.x, b.y, 1.0f, Rgba{110, 80, 56, 120});
  }
  // A round rug.
  const Point rug = kView.At(340, kFloor, 1.35f);
  c.FillEllipse(rug.x, rug.y, 130, 40, Rgba{110, 140, 170, 255});
  c.FillEllipse(rug.x, rug.y, 112, 33, Rgba{150, 176, 200, 255});
  // The window frame, sill and curtains.
  auto frame = Pane();
  frame.push_back(frame.front());
  c.StrokePath(frame, 8.0f, Rgba{250, 248, 242, 255});
  const Point midTop = kView.At(390, kPaneTop, kBack), midBottom = kView.At(390, kPaneBottom, kBack);
  c.DrawLine(midTop.x, midTop.y, midBottom.x, midBottom.y, 5.0f, Rgba{250, 248, 242, 255});
  c.FillPolygon(kView.Face(kPaneLeft - 20, kPaneBottom, kPaneRight + 20, kPaneBottom + 16, kBack),
                Rgba{226, 220, 210, 255});
  for (const auto& [x0, x1] : {std::pair{kPaneLeft - 60, kPaneLeft + 10},
                               std::pair{kPaneRight - 10, kPaneRight + 60}}) {
    const auto curtain = kView.Face(x0, kPaneTop - 30, x1, kPaneBottom + 50, kBack);
    c.FillPolygonGradient(curtain, curtain[0].y, {120, 160, 150, 255}, curtain[2].y,
                          {96, 136, 126, 255});
    for (int k = 1; k < 4; ++k) {
      const Point a = kView.At(x0 + (x1 - x0) * k / 4, kPaneTop - 30, kBack);
      const Point b = kView.At(x0 + (x1 - x0) * k / 4, kPaneBottom + 50, kBack);
      c.DrawLine(a.x, a.y, b.x, b.y, 2.0f, Rgba{80, 116, 108, 150});
    }
  }
  const Point rodA = kView.At(kPaneLeft - 80, kPaneTop - 34, kBack);
  const Point rodB = kView.At(kPaneRight + 80, kPaneTop - 34, kBack);
  c.DrawLine(rodA.x, rodA.y, rodB.x, rodB.y, 4.0f, Rgba{120, 90, 60, 255});
}

void PaintBookshelf(Canvas& c) {
  // Against the back wall on the left: a tall shelf of books.
  c.FillPolygon(kView.Face(30, 160, 170, kFloor, kBack), Rgba{150, 108, 72, 255});
  for (int row = 0; row < 4; ++row) {
    const float top = 180 + row * 100;
    c.FillPolygon(kView.Face(42, top, 158, top + 84, kBack), Rgba{90, 62, 42, 255});
    float x = 44;
    for (int k = 0; x < 150; ++k) {
      const float w = 8 + 8 * HashNoise(k, row, 50);
      const float h = 56 + 26 * HashNoise(k, row, 51);
      const Rgba colors[] = {{180, 70, 60, 255}, {60, 100, 160, 255}, {220, 190, 110, 255},
                             {80, 140, 100, 255}, {230, 226, 214, 255}};
      c.FillPolygon(kView.Face(x, top + 84 - h, std::min(x + w, 156.0f), top + 84, kBack),
                    colors[static_cast<int>(5 * HashNoise(k, row, 52)) % 5]);
      x += w + 1;
    }
  }
}

void PaintDesk(Canvas& c) {
  // Along the left wall: the desk top, its front and the lamp.
  const Rgba wood{170, 124, 84, 255};
  c.FillPolygon({kView.At(0, 400, 1.1f), kView.At(150, 400, 1.1f), kView.At(150, 400, 1.6f),
                 kView.At(0, 400, 1.6f)},
                wood);
  c.FillPolygon({kView.At(150, 400, 1.1f), kView.At(150, 430, 1.1f), kView.At(150, 430, 1.6f),
                 kView.At(150, 400, 1.6f)},
                Shade(wood, 0.7f));
  c.FillPolygon(kView.Face(0, 400, 150, 430, 1.1f), Shade(wood, 0.85f));
  for (float d : {1.1f, 1.6f}) {
    const Point a = kView.At(146, 430, d), b = kView.At(146, kFloor, d);
    c.DrawLine(a.x, a.y, b.x, b.y, 8.0f / d, Shade(wood, 0.6f));
  }
  // Books and the desk lamp.
  c.FillPolygon({kView.At(40, 392, 1.3f), kView.At(110, 392, 1.3f), kView.At(110, 392, 1.45f),
                 kView.At(40, 392, 1.45f)},
                Rgba{240, 236, 226, 255});
  const Point base = kView.At(110, 400, 1.5f);
  const Point elbow = kView.At(70, 300, 1.5f);
  const Point head = kView.At(120, 270, 1.5f);
  c.FillEllipse(base.x, base.y - 2, 18, 5, Rgba{60, 60, 70, 255});
  c.DrawLine(base.x, base.y - 2, elbow.x, elbow.y, 3.0f, Rgba{60, 60, 70, 255});
  c.DrawLine(elbow.x, elbow.y, head.x, head.y, 3.0f, Rgba{60, 60, 70, 255});
  c.FillPolygon({{head.x - 6, head.y - 10}, {head.x + 10, head.y - 6}, {head.x + 18, head.y + 14},
                 {head.x - 10, head.y + 10}},
                Rgba{70, 90, 120, 255});
}

void PaintBed(Canvas& c) {
  // Along the right wall, the head against the back wall, the foot toward the viewer.
  const float inner = 540, foot = 1.3f, head = kBack - 0.02f;
  const Rgba wood{150, 108, 72, 255};
  c.FillPolygon(kView.Face(inner, 330, 800, 470, head), wood);
  c.FillPolygon(kView.SideWall(inner, 470, kFloor, foot, head), Shade(wood, 0.8f));
  c.FillPolygon(kView.Floor(inner, 800, 470, foot, head), Rgba{236, 234, 240, 255});
  c.FillPolygon(kView.Face(inner, 470, 800, kFloor, foot), Shade(wood, 0.9f));
  // The pillow at the head, the blanket over the rest, hanging over the side and the foot.
  const Point pillow = kView.At(680, 462, head - 0.12f);
  c.FillEllipse(pillow.x, pillow.y, 60, 14, Rgba{250, 250, 252, 255});
  const Rgba blanket{90, 120, 176, 255};
  c.FillPolygon(kView.Floor(inner - 4, 800, 462, foot - 0.01f, head - 0.3f), blanket);
  c.FillPolygon(kView.SideWall(inner - 4, 462, 530, foot - 0.01f, head - 0.3f),
                Shade(blanket, 0.8f));
  c.FillPolygon(kView.Face(inner - 4, 462, 800, 530, foot - 0.01f), Shade(blanket, 0.9f));
  // A poster above the bed.
  c.FillPolygon(kView.SideWall(800, 180, 330, 1.3f, 1.6f), Rgba{40, 50, 90, 255});
  const Point star = kView.At(800, 250, 1.45f);
  c.FillCircle(star.x, star.y, 10, {250, 230, 150, 255});
}

Canvas DrawRoom(bool night) {
  Canvas picture(800, 600);
  PaintSkyInPane(picture, night);
  Canvas room(800, 600);
  PaintRoom(room);
  PaintBookshelf(room);
  PaintBed(room);
  PaintDesk(room);
  if (night) ApplyNightTint(room);
  picture.Draw(room, 0, 0);
  if (night) {
    // The desk lamp's pool of light and the moonlight on the floor.
    const Point head = kView.At(124, 285, 1.5f);
    picture.Glow(head.x, head.y + 40, 260, {255, 200, 130, 255}, 0.45f);
    picture.FillCircle(head.x + 2, head.y + 6, 5, {255, 246, 210, 255});
    picture.FillPolygon({kView.At(260, kFloor, 1.55f), kView.At(560, kFloor, 1.55f),
                         kView.At(600, kFloor, 1.15f), kView.At(220, kFloor, 1.15f)},
                        Rgba{170, 190, 255, 40});
  } else {
    picture.FillPolygon({kView.At(260, kFloor, 1.6f), kView.At(560, kFloor, 1.6f),
                         kView.At(640, kFloor, 1.1f), kView.At(180, kFloor, 1.1f)},
                        Rgba{255, 244, 210, 45});
    picture.Glow(390, 240, 380, {255, 250, 230, 255}, 0.3f);
  }
  return picture;
}

bool MakeRoom(const AssetOutput& out) {
  return AssetOutput::Write(out.bgTree, "BG\\room.png", DrawRoom(false).EncodePng()) &&
         AssetOutput::Write(out.bgTree, "BG\\room_night.png", DrawRoom(true).EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("bg_room", MakeRoom);
}  // namespace advrun::demo
