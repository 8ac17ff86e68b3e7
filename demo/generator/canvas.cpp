#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "graphics/png_writer.h"

namespace advrun::demo {

float RoundedRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
  const float qx = std::max({x + radius - px, px - (x + w - radius), 0.0f});
  const float qy = std::max({y + radius - py, py - (y + h - radius), 0.0f});
  const float outside = std::hypot(qx, qy) - radius;
  if (outside > 0 || qx > 0 || qy > 0) return outside;
  // Inside: the distance to the nearest edge, negative.
  return -std::min({px - x, x + w - px, py - y, y + h - py});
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

void Canvas::Blend(int x, int y, Rgba color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  const float sa = std::min(coverage, 1.0f) * color.a / 255.0f;
  const float da = p[3] / 255.0f;
  const float outA = sa + da * (1.0f - sa);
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
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) Blend(i, j, color);
  }
}

void Canvas::ClearRect(int x, int y, int w, int h, Rgba color) {
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j) {
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i) Set(i, j, color);
  }
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom) {
  for (int j = 0; j < h; ++j) {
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
      const float d = RoundedRectDistance(i + 0.5f, j + 0.5f, x, y, w, h, radius);
      Blend(i, j, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
}

void Canvas::StrokeRect(int x, int y, int w, int h, int thickness, Rgba color) {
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
      if (c.a) Blend(x + i, y + j, c);
    }
  }
}

std::vector<std::uint8_t> Canvas::EncodePng() const {
  return EncodePngRgba(width_, height_, pixels_.data(), width_ * 4);
}

}  // namespace advrun::demo
