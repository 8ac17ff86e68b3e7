#pragma once
// Animated dashed polylines (the selection frames of the menus): a line of a given width with
// antialiased sides and a 32-bit on/off pattern that moves every 50 ms in a 350 ms cycle. The line
// is drawn as quads on the renderer, so both backends draw it alike, at the context's
// `spriteDepth` like every sprite (so sprites drawn after it cover it).
#include <cstdint>

#include "graphics/sprite.h"

namespace advrun {

class GraphicsContext;

class CDirectLine {
 public:
  // The eight patterns, indexed by the animation step.
  static constexpr std::uint32_t kPatterns[8] = {0x0FFFF000, 0xFFF0000F, 0xFF0000FF, 0xF0000FFF,
                                                 0x0000FFFF, 0x000FFFF0, 0x00FFFF00, 0x0FFFF000};

  // The game uses width 3.0 and pattern scale 0.5 (each pattern bit covers half a pixel). False
  // (with a log line) without a renderer; the line then draws nothing.
  bool Create(float width, float patternScale, GraphicsContext& context);
  // Draws the connected polyline through `count` points (a closed rectangle is five points) in
  // `color` (ARGB), after advancing the pattern by the elapsed milliseconds.
  void DrawLines(GraphicsContext& context, const PointF* points, int count, std::uint32_t color,
                 std::uint32_t elapsedMs);
  void Release() { created = false; }

  bool IsCreated() const { return created; }
  // The pattern in use after the last DrawLines.
  std::uint32_t CurrentPattern() const { return kPatterns[phase / 50]; }
  int Phase() const { return phase; }

 private:
  void DrawDash(GraphicsContext& context, PointF from, PointF to, std::uint32_t color);

  bool created = false;
  float lineWidth = 1.0f;
  float scale = 1.0f;
  int phase = 0;  // persists across frames
};

}  // namespace advrun
