/*
 * Builds reusable painting pieces on Canvas: quads projected toward a vanishing point, three-stop
 * sky gradients, hash-placed stars, clouds, lamp glows and a night darkening. Perspective::At
 * divides a point's offset from the vanishing point by its depth. Face, Floor and SideWall each
 * return four corners in order around the quad, ready for a polygon fill. Both ScatterStars and
 * PaintStarrySkyInside get their stars from StarAt, so the same seed and density give the same
 * star field in open sky and inside a window outline.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>

namespace advrun::demo {

// With the vanishing point at (400, 300), the corner (0, 0) at depth 2 lands at (200, 150); depth
// 1 leaves points where they are.
std::vector<Point> Perspective::Face(float x0, float y0, float x1, float y1, float d) const {
  return {At(x0, y0, d), At(x1, y0, d), At(x1, y1, d), At(x0, y1, d)};
}

std::vector<Point> Perspective::Floor(float x0, float x1, float y, float d0, float d1) const {
  return {At(x0, y, d0), At(x1, y, d0), At(x1, y, d1), At(x0, y, d1)};
}

std::vector<Point> Perspective::SideWall(float x, float y0, float y1, float d0, float d1) const {
  return {At(x, y0, d0), At(x, y0, d1), At(x, y1, d1), At(x, y1, d0)};
}

namespace {
Rgba SkyAt(float t, Rgba top, Rgba middle, Rgba bottom, float middleAt) {
  // Piecewise linear: t from 0 to middleAt blends top into middle, and the rest blends middle into
  // bottom. The 0.001 floor keeps the division finite when middleAt is 1.
  if (t < middleAt) return MixRgba(top, middle, t / middleAt);
  return MixRgba(middle, bottom, (t - middleAt) / std::max(1.0f - middleAt, 0.001f));
}

// The star of the 4 x 4 cell holding (x, y), if any: its brightness at that pixel.
float StarAt(int x, int y, float density, std::uint32_t seed) {
  // Each 4 x 4 cell has at most one star, and a cell holds one only when its hash is no more than
  // density.
  const int cx = x >> 2, cy = y >> 2;
  const float pick = HashNoise(cx, cy, seed);
  if (pick > density) return 0.0f;
  // Offsets and brightness use further hashes with shifted seeds, so a cell's star comes out the
  // same every time it is asked for.
  const float sx = cx * 4 + 1.0f + 2.0f * HashNoise(cx, cy, seed + 1);
  const float sy = cy * 4 + 1.0f + 2.0f * HashNoise(cx, cy, seed + 2);
  const float d = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
  const float brightness = 0.35f + 0.65f * HashNoise(cx, cy, seed + 3);
  // Coverage is full at the star's centre and falls to zero 1.1 pixels away. It is then scaled by
  // 0.35 plus a hashed share of 0.65.
  return std::clamp(1.1f - d, 0.0f, 1.0f) * brightness;
}
}  // namespace

void PaintSky(Canvas& canvas, int x, int y, int w, int h, Rgba top, Rgba middle, Rgba bottom,
              float middleAt) {
  for (int j = 0; j < h; ++j) {
    // A one-row sky gets t = 0, the top colour, instead of dividing by zero.
    const float t = h > 1 ? static_cast<float>(j) / (h - 1) : 0.0f;
    canvas.FillRect(x, y + j, w, 1, SkyAt(t, top, middle, bottom, middleAt));
  }
}

void ScatterStars(Canvas& canvas, int x, int y, int w, int h, float density, std::uint32_t seed) {
  for (int j = y; j < y + h; ++j) {
    // Stars dim linearly down the rectangle, to 40% at its bottom row; max(h, 1) guards an empty
    // height.
    const float fade = 1.0f - 0.6f * static_cast<float>(j - y) / std::max(h, 1);
    for (int i = x; i < x + w; ++i) {
      const float star = StarAt(i, j, density, seed) * fade;
      if (star > 0.0f) canvas.Blend(i, j, {255, 250, 235, 255}, star);
    }
  }
  // A few bright stars with a cross of light.
  for (int k = 0; k < 9; ++k) {
    const float sx = x + w * HashNoise(k, 7, seed + 11);
    // The bright stars stay in the upper 70% of the rectangle.
    const float sy = y + h * 0.7f * HashNoise(k, 9, seed + 13);
    const float r = 5.0f + 5.0f * HashNoise(k, 3, seed);
    canvas.Glow(sx, sy, r * 1.6f, {200, 215, 255, 255}, 0.5f);
    canvas.DrawLine(sx - r, sy, sx + r, sy, 1.0f, {255, 255, 255, 150});
    canvas.DrawLine(sx, sy - r, sx, sy + r, 1.0f, {255, 255, 255, 150});
    canvas.FillCircle(sx, sy, 1.4f, {255, 255, 255, 255});
  }
}

void PaintStarrySkyInside(Canvas& canvas, const std::vector<Point>& outline, Rgba top,
                          Rgba bottom, float density, std::uint32_t seed) {
  // Needs a non-empty outline. The gradient and the star fade follow the outline's own vertical
  // span, not the canvas height.
  float minY = outline[0].y, maxY = outline[0].y;
  for (const Point& p : outline) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  canvas.FillPolygon(outline, [&](int x, int y) {
    const float t = std::clamp((y - minY) / std::max(maxY - minY, 1.0f), 0.0f, 1.0f);
    const Rgba sky = MixRgba(top, bottom, t);
    // Stars fade out toward the outline's bottom, where t reaches 1.
    return MixRgba(sky, Rgba{255, 250, 235, 255}, StarAt(x, y, density, seed) * (1.0f - t));
  });
}

void PaintCloud(Canvas& canvas, float cx, float cy, float size, Rgba light, Rgba shade) {
  const float r = size / 5.0f;
  const Point puffs[] = {{-1.6f, 0.3f}, {-0.8f, -0.3f}, {0.1f, -0.7f}, {0.9f, -0.2f},
                         {1.6f, 0.35f}, {-0.3f, 0.3f}, {0.7f, 0.4f}};
  // The shade puffs go down first, 3 pixels low. The slightly smaller light puffs, drawn 2 pixels
  // high, then cover all but a darker lower rim.
  for (const Point& p : puffs) canvas.FillEllipse(cx + p.x * r, cy + p.y * r + 3, r, r * 0.8f, shade);
  for (const Point& p : puffs) {
    canvas.FillEllipse(cx + p.x * r, cy + p.y * r - 2, r * 0.92f, r * 0.72f, light);
  }
}

void PaintLampLight(Canvas& canvas, float cx, float cy, float radius, Rgba color) {
  // A wide faint halo at four radii and a stronger one at 1.6 radii sit under a near-white core of
  // under half the radius.
  canvas.Glow(cx, cy, radius * 4.0f, color, 0.35f);
  canvas.Glow(cx, cy, radius * 1.6f, color, 0.7f);
  canvas.FillCircle(cx, cy, radius * 0.45f, {255, 250, 225, 255});
}

void ApplyNightTint(Canvas& canvas) {
  // Scales the whole canvas with the blue factor the largest of the three, leaving a dark blue
  // cast.
  canvas.Multiply(0, 0, canvas.Width(), canvas.Height(), 0.26f, 0.3f, 0.5f);
}

}  // namespace advrun::demo
