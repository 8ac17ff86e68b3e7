/*
 * Provides a software RGBA canvas with anti-aliased drawing primitives, plus free helpers for
 * shading colours, sampling curves into point lists and per-pixel noise. Nearly every primitive
 * works out a fractional coverage per pixel and passes it to Blend, which composites source-over.
 * Coverage comes from distances for circles, lines and rounded rectangles, and from four-subrow
 * scanline sampling in FillShape for polygons. Paths are plain point vectors: AppendQuadratic and
 * AppendCubic add sampled points to them, and FillPolygon, FillShape and StrokePath consume them.
 * Pixels are stored row-major, four bytes each, which is the layout EncodePng hands to the PNG
 * writer.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "graphics/png_writer.h"

namespace advrun::demo {

// Returns a signed distance from a point to a rounded rectangle, negative inside. qx and qy say
// how far the point lies past the rectangle inset by radius. For x = 0, w = 10, radius 3 and a
// point at (1.5, 5): qx = 1.5 and qy = 0, so the result is 1.5 - 3 = -1.5.
float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
  const float qx = std::max({x + radius - px, px - (x + w - radius), 0.0f});
  const float qy = std::max({y + radius - py, py - (y + h - radius), 0.0f});
  const float outside = std::hypot(qx, qy) - radius;
  // The point lies in the band or corner region, so the hypot-based value is returned even when
  // negative. Only the inner inset rectangle falls through to the straight-edge distance.
  if (outside > 0 || qx > 0 || qy > 0) return outside;
  // Inside: the distance to the nearest edge, negative.
  return -std::min({px - x, x + w - px, py - y, y + h - py});
}

Rgba Shade(Rgba c, float factor) {
  auto channel = [factor](std::uint8_t v) {
    // Each colour channel is scaled and rounded, then clamped to 0..255 while alpha is kept.
    // Factors above 1 lighten: 200 × 1.35 clamps to 255.
    return static_cast<std::uint8_t>(std::clamp(v * factor + 0.5f, 0.0f, 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

void AppendQuadratic(std::vector<Point>& path, Point control, Point end, int steps) {
  // The curve's t = 0 point is the path's current last point, so only t = 1/steps up to 1 are
  // pushed. On an empty path the control point stands in as the start. steps of 0 or less adds
  // nothing.
  const Point start = path.empty() ? control : path.back();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float u = 1.0f - t;
    path.push_back({u * u * start.x + 2 * u * t * control.x + t * t * end.x,
                    u * u * start.y + 2 * u * t * control.y + t * t * end.y});
  }
}

void AppendCubic(std::vector<Point>& path, Point c1, Point c2, Point end, int steps) {
  // Pushes the same samples as AppendQuadratic but uses the cubic Bernstein weights a, b, c and d,
  // which always sum to 1.
  const Point start = path.empty() ? c1 : path.back();
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    path.push_back({a * start.x + b * c1.x + c * c2.x + d * end.x,
                    a * start.y + b * c1.y + c * c2.y + d * end.y});
  }
}

std::vector<Point> EllipsePoints(float cx, float cy, float rx, float ry, int steps) {
  std::vector<Point> points;
  points.reserve(static_cast<size_t>(steps));
  // Angles run from 0 up to, but not including, 2π, so the first point is not repeated. Fills
  // close the loop on their own, and strokes need Closed.
  for (int i = 0; i < steps; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / steps;
    points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return points;
}

float HashNoise(int x, int y, std::uint32_t seed) {
  // The result depends only on x, y and seed, so the same pixel always gets the same value.
  // Unsigned multiplication wraps, and the low 16 bits divided by 65535 give a value from 0 to 1
  // inclusive.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                    static_cast<std::uint32_t>(y) * 19349663u ^ seed * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Rgba Canvas::Get(int x, int y) const {
  // Out-of-range reads return transparent black, so callers such as ShadeOnto treat off-canvas
  // pixels as empty.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Canvas::Set(int x, int y, Rgba color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  p[3] = color.a;
}

// Composites color over the pixel with effective alpha sa = min(coverage, 1) × color.a / 255. Zero
// or negative coverage and off-canvas pixels are ignored.
void Canvas::Blend(int x, int y, Rgba color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float sa = std::min(coverage, 1.0f) * color.a / 255.0f;
  // A fully covering opaque source replaces the pixel outright.
  if (sa >= 1.0f) {
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = 255;
    return;
  }
  if (p[3] == 255) {
    // Over an opaque pixel (every background): a plain mix, alpha stays opaque.
    const float keep = 1.0f - sa;
    p[0] = static_cast<std::uint8_t>(color.r * sa + p[0] * keep + 0.5f);
    p[1] = static_cast<std::uint8_t>(color.g * sa + p[1] * keep + 0.5f);
    p[2] = static_cast<std::uint8_t>(color.b * sa + p[2] * keep + 0.5f);
    return;
  }
  // Source-over onto a translucent pixel with unpremultiplied channels: outA = sa + da(1 - sa),
  // and each channel is weighted by its share of outA. For red 255 at sa = 0.5 over black at da =
  // 0.5, outA = 0.75 and red = 127.5 / 0.75 = 170.
  const float da = p[3] / 255.0f;
  const float outA = sa + da * (1.0f - sa);
  // Only when both source and destination are fully transparent; the pixel is left as it is.
  if (outA <= 0.0f) return;
  auto channel = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(
        std::lround((s * sa + d * da * (1.0f - sa)) / outA));
  };
  p[0] = channel(color.r, p[0]);
  p[1] = channel(color.g, p[1]);
  p[2] = channel(color.b, p[2]);
  p[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba color) {
  // The loops are clipped to the canvas and blend, so the colour's alpha is honoured.
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) Blend(i, j, color);
  }
}

void Canvas::ClearRect(int x, int y, int w, int h, Rgba color) {
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
    // Unlike FillRect, this uses Set, which replaces alpha as well, so it can reset an area to
    // transparent.
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) Set(i, j, color);
  }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
  for (int j = 0; j < h; ++j) {
    // t = j / (h - 1), so the first row is exactly top and the last exactly bottom; a single row
    // uses top.
    const float t = h > 1 ? static_cast<float>(j) / (h - 1) : 0.0f;
    FillRect(x, y + j, w, 1, MixRgba(top, bottom, t));
  }
}

void Canvas::HorizontalGradient(int x, int y, int w, int h, Rgba left, Rgba right) {
  for (int i = 0; i < w; ++i) {
    const float t = w > 1 ? static_cast<float>(i) / (w - 1) : 0.0f;
    FillRect(x + i, y, 1, h, MixRgba(left, right, t));
  }
}

void Canvas::FillCircle(float cx, float cy, float radius, Rgba color) {
  // The box is padded by 1 px. Coverage is radius - d + 0.5 measured at pixel centres, so a centre
  // lying exactly on the rim gets 0.5.
  const int x0 = static_cast<int>(std::floor(cx - radius - 1));
  const int x1 = static_cast<int>(std::ceil(cx + radius + 1));
  const int y0 = static_cast<int>(std::floor(cy - radius - 1));
  const int y1 = static_cast<int>(std::ceil(cy + radius + 1));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Blend(x, y, color, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
    }
  }
}

void Canvas::FillRoundedRect(int x, int y, int w, int h, float radius, Rgba color) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) {
      // The loop is not clipped, but Blend rejects off-canvas pixels. Coverage 0.5 - d gives a
      // one-pixel anti-aliased edge.
      const float d = RoundedRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, radius);
      Blend(i, j, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

void Canvas::StrokeRect(int x, int y, int w, int h, int thickness, Rgba color) {
  // The top and bottom bands span the full width, and the side bands fit between them, so no
  // corner pixel is blended twice. When h < 2 × thickness the side bands have negative height and
  // draw nothing.
  FillRect(x, y, w, thickness, color);
  FillRect(x, y + h - thickness, w, thickness, color);
  FillRect(x, y + thickness, thickness, h - 2 * thickness, color);
  FillRect(x + w - thickness, y + thickness, thickness, h - 2 * thickness, color);
}

void Canvas::DrawLine(float x0, float y0, float x1, float y1, float width, Rgba color) {
  const float half = width / 2.0f;
  const int minX = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
  const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
  const int minY = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
  const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
  const float dx = x1 - x0, dy = y1 - y0;
  const float lengthSq = dx * dx + dy * dy;
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // The pixel is projected onto the segment, clamped to its ends, so the line has round caps.
      // A zero-length line uses t = 0 and draws a dot of radius width/2.
      const float t = lengthSq > 0 ? std::clamp((px * dx + py * dy) / lengthSq, 0.0f, 1.0f) : 0;
      const float d = std::hypot(px - t * dx, py - t * dy);
      Blend(x, y, color, std::clamp(half - d + 0.5f, 0.0f, 1.0f));
    }
  }
}

void Canvas::Draw(const Canvas& source, int x, int y) {
  for (int j = 0; j < source.Height(); ++j) {
    for (int i = 0; i < source.Width(); ++i) {
      const Rgba c = source.Get(i, j);
      // Fully transparent source pixels are skipped; the rest are blended at the destination
      // offset.
      if (c.a) Blend(x + i, y + j, c);
    }
  }
}

void Canvas::FillPolygon(const std::vector<Point>& outline, Rgba color) {
  FillPolygon(outline, [color](int, int) { return color; });
}

void Canvas::FillPolygonGradient(const std::vector<Point>& outline, float y0, Rgba top, float y1,
                                 Rgba bottom) {
  FillPolygon(outline, [=](int, int y) {
    // Uses each pixel row's centre. When y1 ≤ y0, the top colour is used everywhere.
    const float t = y1 > y0 ? std::clamp((y + 0.5f - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return MixRgba(top, bottom, t);
  });
}

void Canvas::FillPolygon(const std::vector<Point>& outline,
                         const std::function<Rgba(int, int)>& paint) {
  FillShape({outline}, paint);
}

// All contours are combined by the even-odd rule: their crossings on each sample line are sorted
// together and filled in pairs, so a contour inside another cuts a hole.
void Canvas::FillShape(const std::vector<std::vector<Point>>& contours,
                       const std::function<Rgba(int, int)>& paint) {
  float minY = 1e9f, maxY = -1e9f;
  for (const auto& outline : contours) {
    for (const Point& p : outline) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // No points at all leave the extremes unchanged, which is how empty input is detected.
  if (maxY < minY) return;
  const int top = std::max(0, static_cast<int>(std::floor(minY)));
  const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(maxY)));
  constexpr int kSubRows = 4;
  std::vector<float> coverage(static_cast<size_t>(width_) + 2);
  std::vector<float> crossings;
  for (int y = top; y <= bottom; ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    int spanLeft = width_, spanRight = -1;
    // Four sample lines per pixel row, at y + 0.125, 0.375, 0.625 and 0.875, each add up to a
    // quarter of a pixel's coverage.
    for (int s = 0; s < kSubRows; ++s) {
      const float sampleY = y + (s + 0.5f) / kSubRows;
      crossings.clear();
      for (const auto& outline : contours) {
        for (size_t i = 0; i < outline.size(); ++i) {
          const Point& a = outline[i];
          const Point& b = outline[(i + 1) % outline.size()];
          // The half-open test counts an edge only when its ends lie on opposite sides of sampleY.
          // Horizontal edges never count, and a vertex lying exactly on the sample line is counted
          // once.
          if ((a.y <= sampleY) == (b.y <= sampleY)) continue;
          crossings.push_back(a.x + (sampleY - a.y) * (b.x - a.x) / (b.y - a.y));
        }
      }
      std::sort(crossings.begin(), crossings.end());
      // Crossings are taken in pairs, and an unpaired last crossing is ignored.
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        // Clamping to the canvas keeps off-canvas parts of a span from indexing outside coverage.
        const float x0 = std::clamp(crossings[i], 0.0f, static_cast<float>(width_));
        const float x1 = std::clamp(crossings[i + 1], 0.0f, static_cast<float>(width_));
        if (x1 <= x0) continue;
        // Each end pixel gets its fractional overlap. A span from 10.25 to 12.5 adds 0.75/4 to
        // pixel 10, 1/4 to pixel 11 and 0.5/4 to pixel 12.
        const int first = static_cast<int>(x0);
        const int last = std::min(static_cast<int>(x1), width_ - 1);
        spanLeft = std::min(spanLeft, first);
        spanRight = std::max(spanRight, last);
        if (first == last) {
          coverage[first] += (x1 - x0) / kSubRows;
          continue;
        }
        coverage[first] += (first + 1 - x0) / kSubRows;
        for (int x = first + 1; x < last; ++x) coverage[x] += 1.0f / kSubRows;
        coverage[last] += (x1 - last) / kSubRows;
      }
    }
    for (int x = spanLeft; x <= spanRight; ++x) {
      // paint is called only for pixels inside the row's span extent with coverage above 0.001.
      if (coverage[x] > 0.001f) Blend(x, y, paint(x, y), coverage[x]);
    }
  }
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba color) {
  // The point count grows with size, (rx + ry) × 0.8, but is never below 24: rx 20 and ry 7 give
  // 21.6, so 24 points are used.
  FillPolygon(EllipsePoints(cx, cy, rx, ry, std::max(24, static_cast<int>((rx + ry) * 0.8f))),
              color);
}

void Canvas::StrokePath(const std::vector<Point>& path, float width, Rgba color) {
  // Segments blended one after another would darken their joints; the stroke is gathered as the
  // largest coverage per pixel first and blended once.
  if (path.empty()) return;
  // The bounding box of all points, widened by half the width plus 1, bounds the coverage buffer.
  float minX = path[0].x, maxX = path[0].x, minY = path[0].y, maxY = path[0].y;
  for (const Point& p : path) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const float half = width / 2.0f;
  const int x0 = std::max(0, static_cast<int>(std::floor(minX - half - 1)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(maxX + half + 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY - half - 1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(maxY + half + 1)));
  // The whole stroke lies off the canvas.
  if (x1 < x0 || y1 < y0) return;
  const int w = x1 - x0 + 1;
  std::vector<float> cover(static_cast<size_t>(w) * (y1 - y0 + 1), 0.0f);
  // max(size, 2) makes a single-point path run one iteration with a == b, which draws a round dot.
  for (size_t i = 0; i + 1 < std::max<size_t>(path.size(), 2); ++i) {
    const Point a = path[std::min(i, path.size() - 1)];
    const Point b = path[std::min(i + 1, path.size() - 1)];
    const int sx0 = std::max(x0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1)));
    const int sx1 = std::min(x1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1)));
    const int sy0 = std::max(y0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1)));
    const int sy1 = std::min(y1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1)));
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    for (int y = sy0; y <= sy1; ++y) {
      for (int x = sx0; x <= sx1; ++x) {
        const float px = x + 0.5f - a.x, py = y + 0.5f - a.y;
        const float t = lengthSq > 0 ? std::clamp((px * dx + py * dy) / lengthSq, 0.0f, 1.0f) : 0;
        const float d = std::hypot(px - t * dx, py - t * dy);
        float& c = cover[static_cast<size_t>(y - y0) * w + (x - x0)];
        // Taking the maximum, not the sum, gives a joint pixel covered by two segments the same
        // coverage as a pixel along a single segment.
        c = std::max(c, std::clamp(half - d + 0.5f, 0.0f, 1.0f));
      }
    }
  }
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float c = cover[static_cast<size_t>(y - y0) * w + (x - x0)];
      if (c > 0.0f) Blend(x, y, color, c);
    }
  }
}

void Canvas::Glow(float cx, float cy, float radius, Rgba color, float strength) {
  const int x0 = std::max(0, static_cast<int>(cx - radius));
  const int x1 = std::min(width_ - 1, static_cast<int>(cx + radius));
  const int y0 = std::max(0, static_cast<int>(cy - radius));
  const int y1 = std::min(height_ - 1, static_cast<int>(cy + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Distance is normalised to the radius, and pixels at or beyond the radius are skipped.
      const float squared = (dx * dx + dy * dy) / (radius * radius);
      if (squared >= 1.0f) continue;
      const float d = std::sqrt(squared);
      // The falloff is strength × (1 - d)²: full strength at the centre, a quarter of it halfway
      // out, zero at the rim.
      Blend(x, y, color, strength * (1.0f - d) * (1.0f - d));
    }
  }
}

void Canvas::Multiply(int x, int y, int w, int h, float r, float g, float b) {
  // Scales the RGB channels in place without blending and leaves alpha alone; the loops are
  // clipped to the canvas.
  auto scale = [](std::uint8_t v, float f) {
    return static_cast<std::uint8_t>(std::clamp(v * f + 0.5f, 0.0f, 255.0f));
  };
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) {
      std::uint8_t* p = &pixels_[(static_cast<size_t>(j) * width_ + i) * 4];
      p[0] = scale(p[0], r);
      p[1] = scale(p[1], g);
      p[2] = scale(p[2], b);
    }
  }
}

std::vector<std::uint8_t> Canvas::EncodePng() const {
  // Rows are passed with a stride of width × 4 bytes, matching the packed pixel buffer.
  return EncodePngRgba(width_, height_, pixels_.data(), width_ * 4);
}

}  // namespace advrun::demo
