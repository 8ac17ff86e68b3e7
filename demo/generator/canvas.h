#pragma once
// A small RGBA drawing surface for the demo's original artwork: fills, gradients, antialiased
// discs and rounded rectangles, alpha compositing, and PNG output.
#include <cstdint>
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
