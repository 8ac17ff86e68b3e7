#pragma once
// Pieces shared by the background pictures: one-point perspective, skies (day, dusk and night with
// stars), clouds and the light of lamps at night.
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace advrun::demo {

// One-point perspective: a point of the picture plane (depth 1) moves toward the vanishing point
// as its depth grows.
struct Perspective {
  Point vanishing;
  Point At(float x, float y, float depth) const {
    return {vanishing.x + (x - vanishing.x) / depth, vanishing.y + (y - vanishing.y) / depth};
  }
  // A rectangle facing the viewer at depth d: x0..x1 across, y0..y1 high (picture-plane units).
  std::vector<Point> Face(float x0, float y0, float x1, float y1, float d) const;
  // A horizontal quad at height y: x0..x1 across, depth d0..d1.
  std::vector<Point> Floor(float x0, float x1, float y, float d0, float d1) const;
  // A vertical quad on the plane x = const: y0..y1 high, depth d0..d1.
  std::vector<Point> SideWall(float x, float y0, float y1, float d0, float d1) const;
};

// A sky gradient through three colours (top, middle at `middleAt` 0..1, bottom) over a rectangle.
void PaintSky(Canvas& canvas, int x, int y, int w, int h, Rgba top, Rgba middle, Rgba bottom,
              float middleAt = 0.6f);

// Scattered stars over the rectangle, brighter toward the top; `density` is the share of 4 x 4
// cells holding a star. The few brightest get a small cross of light.
void ScatterStars(Canvas& canvas, int x, int y, int w, int h, float density, std::uint32_t seed);

// Only inside the outline: a sky painter for window panes and other shapes.
void PaintStarrySkyInside(Canvas& canvas, const std::vector<Point>& outline, Rgba top,
                          Rgba bottom, float density, std::uint32_t seed);

// A soft cumulus cloud of overlapping discs centred at (cx, cy), about `size` wide.
void PaintCloud(Canvas& canvas, float cx, float cy, float size, Rgba light, Rgba shade);

// A lit lamp at night: a bright core and a wide warm halo.
void PaintLampLight(Canvas& canvas, float cx, float cy, float radius, Rgba color);

// The usual night look of a day picture: the whole canvas darkened toward blue.
void ApplyNightTint(Canvas& canvas);

}  // namespace advrun::demo
