#include "graphics/direct_line.h"

#include <cmath>

#include "app/base/log.h"
#include "graphics/graphics_context.h"

namespace advrun {

bool CDirectLine::Create(float width, float patternScale, GraphicsContext& context) {
  created = false;
  if (!context.Renderer()) {
    LogAt(kLogError, "D3DERR_INVALIDCALL", "CDirectLine::Create", 0);
    return false;
  }
  lineWidth = width > 0 ? width : 1.0f;
  scale = patternScale > 0 ? patternScale : 1.0f;
  created = true;
  return true;
}

void CDirectLine::DrawLines(GraphicsContext& context, const PointF* points, int count,
                            std::uint32_t color, std::uint32_t elapsedMs) {
  if (!created || !context.Renderer()) return;
  context.UnbindTexture();
  std::uint64_t advanced = static_cast<std::uint64_t>(phase) + elapsedMs;
  if (advanced > 350) advanced %= 350;
  phase = static_cast<int>(advanced);
  const std::uint32_t pattern = kPatterns[phase / 50];
  if (!points || count < 2) return;

  // Lines blend normally whatever the sprites left set, and the sprites' state comes back after.
  const int previousBlend = context.BlendState();
  context.Renderer()->SetBlendMode(0);
  // Walk the polyline in pattern steps; the pattern runs on across corners. Bit 0 comes first.
  float distance = 0;
  for (int i = 0; i + 1 < count; ++i) {
    const PointF a = points[i], b = points[i + 1];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (length <= 0) continue;
    const float dx = (b.x - a.x) / length, dy = (b.y - a.y) / length;
    float t = 0;
    while (t < length) {
      const int bit = static_cast<int>(std::floor((distance + t) / scale)) & 31;
      const bool on = (pattern >> bit) & 1u;
      // Extend to the end of this run of equal bits (or of the segment).
      int runBits = 1;
      while (runBits < 32 && ((pattern >> ((bit + runBits) & 31)) & 1u) == on) ++runBits;
      const float runEnd = (std::floor((distance + t) / scale) + runBits) * scale - distance;
      const float end = std::fmin(runEnd, length);
      if (on) {
        DrawDash(context, {a.x + dx * t, a.y + dy * t}, {a.x + dx * end, a.y + dy * end}, color);
      }
      t = end;
    }
    distance += length;
  }
  context.Renderer()->SetBlendMode(previousBlend);
}

// One dash: an opaque core with a one-pixel fade on each side, so the sides look antialiased.
void CDirectLine::DrawDash(GraphicsContext& context, PointF from, PointF to, std::uint32_t color) {
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  if (length <= 0) return;
  const float nx = -(to.y - from.y) / length, ny = (to.x - from.x) / length;
  const float core = std::fmax(lineWidth / 2 - 0.5f, 0.0f);
  const float outer = lineWidth / 2 + 0.5f;
  const std::uint32_t opaque = color;
  const std::uint32_t clear = color & 0x00FFFFFF;
  // Written at the sprites' depth, as a sprite is: with the depth test on, a line at any
  // nearer depth would punch its shape out of every sprite drawn over it later.
  const float depth = context.spriteDepth;
  auto quad = [&](float inner, float outerOffset, std::uint32_t innerColor,
                  std::uint32_t outerColor) {
    render::Quad q;
    const float offsets[4] = {inner, inner, outerOffset, outerOffset};
    const PointF ends[4] = {from, to, from, to};
    const std::uint32_t colors[4] = {innerColor, innerColor, outerColor, outerColor};
    for (int k = 0; k < 4; ++k) {
      // The game's points are pixel positions; the -0.5 maps them onto pixel centres.
      q[k] = render::Vertex{ends[k].x + nx * offsets[k] - 0.5f,
                            ends[k].y + ny * offsets[k] - 0.5f,
                            depth,
                            1.0f,
                            colors[k],
                            0,
                            0,
                            0};
    }
    context.Renderer()->DrawQuad(q);
  };
  quad(-core, core, opaque, opaque);
  quad(core, outer, opaque, clear);
  quad(-core, -outer, opaque, clear);
}

}  // namespace advrun
