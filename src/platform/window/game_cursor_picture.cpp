/*
 * Draws the cursor by testing each pixel centre against a seven-point arrow polygon. Pixels inside
 * get a vertical cream-to-amber gradient. Pixels outside that have an inside neighbour within one
 * step get a dark outline. Pixels two steps down-right of the arrow get a translucent shadow, and
 * all others stay 0, fully transparent.
 */
#include "platform/window/game_cursor_picture.h"

namespace advrun {
namespace {

struct Point {
  float x, y;
};

// The arrow's outline, tip at the hot spot.
constexpr Point kArrow[] = {{1, 1},      {1, 23},  {6.5f, 18}, {10.5f, 27},
                            {14, 25.5f}, {10, 17}, {17, 17}};

// Even-odd ray cast: each edge crossing the horizontal line at y to the right of x flips `inside`.
// The straddle test skips horizontal edges, so b.y - a.y is never zero in the division.
bool InsideArrow(float x, float y) {
  bool inside = false;
  const int count = sizeof(kArrow) / sizeof(kArrow[0]);
  for (int i = 0, j = count - 1; i < count; j = i++) {
    const Point& a = kArrow[i];
    const Point& b = kArrow[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside;
}

std::uint32_t Argb(int a, int r, int g, int b) {
  return (static_cast<std::uint32_t>(a) << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace

std::array<std::uint32_t, kGameCursorSize * kGameCursorSize> DrawGameCursorPicture() {
  std::array<std::uint32_t, kGameCursorSize * kGameCursorSize> pixels{};
  // Each pixel is sampled at its centre, half a pixel in from its corner.
  auto inside = [](int x, int y) { return InsideArrow(x + 0.5f, y + 0.5f); };
  for (int y = 0; y < kGameCursorSize; ++y) {
    for (int x = 0; x < kGameCursorSize; ++x) {
      std::uint32_t& pixel = pixels[y * kGameCursorSize + x];
      if (inside(x, y)) {
        // From pale cream at the tip to a warm amber at the tail.
        const float t = static_cast<float>(y) / 27.0f;
        pixel = Argb(255, 255, static_cast<int>(244 - 70 * t), static_cast<int>(214 - 150 * t));
        continue;
      }
      // Looks at the 3x3 neighbourhood and stops at the first inside hit.
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy) {
        for (int dx = -1; dx <= 1 && !edge; ++dx) edge = inside(x + dx, y + dy);
      }
      if (edge) {
        pixel = Argb(255, 48, 24, 8);
      } else if (inside(x - 2, y - 2)) {
        pixel = Argb(80, 0, 0, 0);  // a soft drop shadow down-right
      }
    }
  }
  return pixels;
}

}  // namespace advrun
