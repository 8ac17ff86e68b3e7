#pragma once
// A small RGBA drawing surface for the demo's original artwork: fills, gradients, antialiased
// discs, rounded rectangles and polygons, curves, soft glows, alpha compositing, and PNG output.
#include <cstdint>
#include <functional>
#include <vector>

namespace advrun::demo {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba MixRgba(Rgba x, Rgba y, float t) {
  auto mix = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(p + (q - p) * t + 0.5f);
  };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

constexpr Rgba Translucent(Rgba c, std::uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

// Multiplies the colour channels by `factor` (light and shade), alpha unchanged.
Rgba Shade(Rgba c, float factor);

struct Point {
  float x = 0, y = 0;
};

// Outline builders for FillPolygon and StrokePath: the points along a quadratic or cubic Bezier
// curve (the start point excluded, so segments chain), and along an ellipse.
void AppendQuadratic(std::vector<Point>& path, Point control, Point end, int steps = 16);
void AppendCubic(std::vector<Point>& path, Point c1, Point c2, Point end, int steps = 20);
std::vector<Point> EllipsePoints(float cx, float cy, float rx, float ry, int steps = 48);

// A small deterministic hash noise in 0..1 for grain and scattered details.
float HashNoise(int x, int y, std::uint32_t seed = 0);

// Signed distance from (px, py) to the rounded rectangle (x, y, w, h) with corner `radius`:
// positive outside, negative inside. Coverage of a pixel centre is clamp(0.5 - distance, 0, 1).
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius);

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba Get(int x, int y) const;
  // Replaces the pixel (no blending).
  void Set(int x, int y, Rgba color);
  // Composites `color` over the pixel with coverage `coverage` (0..1) times its alpha.
  void Blend(int x, int y, Rgba color, float coverage = 1.0f);

  void FillRect(int x, int y, int w, int h, Rgba color);
  // Replaces pixels of the rectangle (alpha included); for cutting transparent areas.
  void ClearRect(int x, int y, int w, int h, Rgba color = {0, 0, 0, 0});
  void VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
  void HorizontalGradient(int x, int y, int w, int h, Rgba left, Rgba right);
  void FillCircle(float cx, float cy, float radius, Rgba color);
  void FillRoundedRect(int x, int y, int w, int h, float radius, Rgba color);
  void StrokeRect(int x, int y, int w, int h, int thickness, Rgba color);
  // Draws a line of the given width with antialiased edges.
  void DrawLine(float x0, float y0, float x1, float y1, float width, Rgba color);
  // Fills a closed polygon (even-odd rule) with antialiased edges: exact horizontal coverage over
  // four sample rows per pixel. `paint` gives the colour at each covered pixel.
  void FillPolygon(const std::vector<Point>& outline, Rgba color);
  void FillPolygon(const std::vector<Point>& outline, const std::function<Rgba(int, int)>& paint);
  // Several closed contours filled together (even-odd): an inner contour cuts a hole.
  void FillShape(const std::vector<std::vector<Point>>& contours,
                 const std::function<Rgba(int, int)>& paint);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgba color);
  // A polygon filled with a vertical gradient from `top` at y0 to `bottom` at y1.
  void FillPolygonGradient(const std::vector<Point>& outline, float y0, Rgba top, float y1,
                           Rgba bottom);
  // Draws the open polyline as round-capped segments of the given width.
  void StrokePath(const std::vector<Point>& path, float width, Rgba color);
  // A soft round light: `color` blended with strength falling from `strength` at the centre to 0
  // at `radius` (quadratic falloff).
  void Glow(float cx, float cy, float radius, Rgba color, float strength = 1.0f);
  // Multiplies every pixel's colour channels inside the rectangle by the factors (shadows, night
  // tints), alpha unchanged.
  void Multiply(int x, int y, int w, int h, float r, float g, float b);
  // Composites another canvas at (x, y).
  void Draw(const Canvas& source, int x, int y);

  std::vector<std::uint8_t> EncodePng() const;
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;  // RGBA rows
};

}  // namespace advrun::demo
