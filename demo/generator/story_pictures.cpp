// The pictures of the story screen, all original artwork drawn here from shapes and gradients:
//
// textbox\textbox_bg1.png, textbox_bg2.png (256 x 256 each): the 800 x 128 text window cut into
//   four 256 x 128 strips (bg1 rows 0-127: window columns 0-255, bg1 rows 128-255: 256-511,
//   bg2 rows 0-127: 512-767, bg2 rows 128-255 at x 0-31: 768-799) and, in bg2 at (32, 128), the
//   224 x 48 name plate.
// textbox\text_table1.png (256 x 256): an 8 x 8 grid of 32 x 32 cells; row 3 columns 2-7 and row
//   4 hold the 14 frames of the click-wait marker (a turning, pulsing sparkle); the other cells
//   stay clear (glyphs are written there while the game runs).
// SYSTEM\battle_select.png (704 x 192): the panel behind the timed choice, drawn at (48, 176).
// SYSTEM\choice_parts.png (256 x 64): the countdown segments (16 x 16 at x 0, 16, 32: calm, warm,
//   urgent) and the turning ornament (64 x 64 at x 64).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "asset_registry.h"
#include "canvas.h"

namespace advrun::demo {
namespace {

constexpr float kPi = 3.14159265f;

Rgba WithAlpha(Rgba c, float alpha) {
  c.a = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 255.0f));
  return c;
}

// A small deterministic scatter of stars for the window's night sky.
float StarField(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x / 4) * 73856093u ^ static_cast<std::uint32_t>(y / 4) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  if ((h & 0xFF) > 3) return 0.0f;
  const float cx = (x / 4) * 4 + 1.5f + ((h >> 8) & 1);
  const float cy = (y / 4) * 4 + 1.5f + ((h >> 9) & 1);
  const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
  return std::clamp(1.2f - d, 0.0f, 1.0f) * (0.35f + ((h >> 10) & 3) * 0.15f);
}

// The whole 800 x 128 window: a deep night-blue glass panel with a soft light rim.
Canvas DrawWindow() {
  Canvas window(800, 128);
  const Rgba top{22, 30, 70, 0};
  const Rgba bottom{8, 12, 34, 0};
  const Rgba rim{170, 195, 250, 0};
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 800; ++x) {
      const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, 6, 4, 788, 120, 14);
      if (d > 0.5f) continue;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgba c = MixRgba(top, bottom, y / 127.0f);
      float alpha = 215.0f;
      // A rim two pixels wide just inside the edge, and a faint inner line.
      if (d > -2.5f) {
        c = MixRgba(c, rim, 0.85f);
        alpha = 240.0f;
      } else if (d > -5.5f && d < -4.5f) {
        c = MixRgba(c, rim, 0.25f);
      }
      const float star = StarField(x, y) * std::clamp((64.0f - y) / 64.0f, 0.0f, 1.0f);
      c = MixRgba(c, Rgba{255, 250, 220, 0}, star);
      window.Set(x, y, WithAlpha(c, alpha * cover));
    }
  }
  return window;
}

// The 224 x 48 name plate: a rounded tab with a brighter rim.
Canvas DrawNamePlate() {
  Canvas plate(224, 48);
  const Rgba top{70, 92, 170, 0};
  const Rgba bottom{26, 36, 88, 0};
  const Rgba rim{210, 225, 255, 0};
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 224; ++x) {
      const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, 4, 4, 216, 44, 12);
      if (d > 0.5f) continue;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgba c = MixRgba(top, bottom, y / 47.0f);
      if (d > -2.0f) c = MixRgba(c, rim, 0.8f);
      plate.Set(x, y, WithAlpha(c, 235.0f * cover));
    }
  }
  return plate;
}

// Copies the w x h block at (sx, sy) of `from` to (dx, dy) of `to`, pixels replaced.
void CopyBlock(const Canvas& from, int sx, int sy, int w, int h, Canvas& to, int dx, int dy) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) to.Set(dx + x, dy + y, from.Get(sx + x, sy + y));
  }
}

bool MakeWindowPictures(const AssetOutput& out) {
  const Canvas window = DrawWindow();
  Canvas bg1(256, 256);
  Canvas bg2(256, 256);
  CopyBlock(window, 0, 0, 256, 128, bg1, 0, 0);
  CopyBlock(window, 256, 0, 256, 128, bg1, 0, 128);
  CopyBlock(window, 512, 0, 256, 128, bg2, 0, 0);
  CopyBlock(window, 768, 0, 32, 128, bg2, 0, 128);
  CopyBlock(DrawNamePlate(), 0, 0, 224, 48, bg2, 32, 128);
  return AssetOutput::Write(out.systemTree, "textbox\\textbox_bg1.png", bg1.EncodePng()) &&
         AssetOutput::Write(out.systemTree, "textbox\\textbox_bg2.png", bg2.EncodePng());
}

// Coverage (0-1) of a four-pointed sparkle of radius r turned by `angle`, at (px, py) from its
// centre, with 4 x 4 samples.
float SparkleCoverage(float px, float py, float r, float angle) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const float x = px + (sx + 0.5f) / 4 - 0.5f;
      const float y = py + (sy + 0.5f) / 4 - 0.5f;
      const float u = std::fabs(x * std::cos(angle) + y * std::sin(angle)) / r;
      const float v = std::fabs(-x * std::sin(angle) + y * std::cos(angle)) / r;
      if (std::sqrt(u) + std::sqrt(v) < 1.0f) ++hits;
    }
  }
  return hits / 16.0f;
}

bool MakeTextTable(const AssetOutput& out) {
  Canvas table(256, 256);
  for (int frame = 0; frame < 14; ++frame) {
    const int cell = 3 * 8 + 2 + frame;
    const int left = (cell % 8) * 32;
    const int top = (cell / 8) * 32;
    const float phase = 2.0f * kPi * frame / 14.0f;
    const float radius = 9.0f + 2.5f * std::sin(phase);
    const float angle = phase / 4.0f;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const float dx = x + 0.5f - 16.0f;
        const float dy = y + 0.5f - 18.0f;
        const float sparkle = SparkleCoverage(dx, dy, radius, angle);
        const float glow = std::clamp(1.0f - std::hypot(dx, dy) / 7.0f, 0.0f, 1.0f) * 0.45f;
        const float a = std::max(sparkle, glow);
        if (a <= 0.0f) continue;
        const Rgba c = MixRgba(Rgba{255, 200, 90, 0}, Rgba{255, 250, 225, 0}, sparkle);
        table.Set(left + x, top + y, WithAlpha(c, 255.0f * a));
      }
    }
  }
  return AssetOutput::Write(out.systemTree, "textbox\\text_table1.png", table.EncodePng());
}

bool MakeBattlePanel(const AssetOutput& out) {
  Canvas panel(704, 192);
  const Rgba top{60, 18, 26, 0};
  const Rgba bottom{16, 6, 14, 0};
  const Rgba rim{235, 190, 110, 0};
  for (int y = 0; y < 192; ++y) {
    for (int x = 0; x < 704; ++x) {
      const float d = RoundedRectDistance(x + 0.5f, y + 0.5f, 2, 2, 700, 188, 16);
      if (d > 0.5f) continue;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgba c = MixRgba(top, bottom, y / 191.0f);
      if (d > -3.0f) c = MixRgba(c, rim, 0.8f);
      // Faint bands behind the four lines (y 44 + 32 i, 32 high).
      const int line = (y - 44) / 32;
      if (y >= 44 && line < 4 && line % 2 == 0 && x > 16 && x < 688) {
        c = MixRgba(c, Rgba{120, 60, 60, 0}, 0.25f);
      }
      panel.Set(x, y, WithAlpha(c, 225.0f * cover));
    }
  }
  // The groove of the countdown bar (segments at x 138-444, y 15-31 of the panel).
  panel.FillRoundedRect(132, 11, 318, 24, 6, Rgba{0, 0, 0, 160});
  return AssetOutput::Write(out.systemTree, "SYSTEM\\battle_select.png", panel.EncodePng());
}

bool MakeChoiceParts(const AssetOutput& out) {
  Canvas parts(256, 64);
  const Rgba segment[3] = {{90, 220, 160, 255}, {250, 210, 80, 255}, {250, 80, 70, 255}};
  for (int k = 0; k < 3; ++k) {
    parts.FillRoundedRect(16 * k + 1, 1, 14, 14, 4, segment[k]);
    parts.FillRoundedRect(16 * k + 3, 3, 10, 4, 2, Rgba{255, 255, 255, 110});
  }
  // The ornament: an eight-pointed golden star inside a ring.
  const float cx = 64 + 32.0f;
  const float cy = 32.0f;
  for (int y = 0; y < 64; ++y) {
    for (int x = 64; x < 128; ++x) {
      const float dx = x + 0.5f - cx;
      const float dy = y + 0.5f - cy;
      const float r = std::hypot(dx, dy);
      const float theta = std::atan2(dy, dx);
      const float starRadius = 14.0f + 12.0f * std::pow(std::fabs(std::cos(4.0f * theta)), 6.0f);
      const float star = std::clamp(starRadius - r + 0.5f, 0.0f, 1.0f);
      const float ring = std::clamp(1.5f - std::fabs(r - 28.0f), 0.0f, 1.0f);
      const float a = std::max(star * 0.9f, ring);
      if (a <= 0.0f) continue;
      const Rgba c = MixRgba(Rgba{200, 140, 50, 0}, Rgba{255, 235, 160, 0},
                             std::clamp(1.0f - r / 28.0f, 0.0f, 1.0f));
      parts.Set(x, y, WithAlpha(c, 255.0f * a));
    }
  }
  return AssetOutput::Write(out.systemTree, "SYSTEM\\choice_parts.png", parts.EncodePng());
}

bool MakeStoryPictures(const AssetOutput& out) {
  return MakeWindowPictures(out) && MakeTextTable(out) && MakeBattlePanel(out) &&
         MakeChoiceParts(out);
}

}  // namespace
ADVRUN_DEMO_GENERATOR("story_pictures", MakeStoryPictures);
}  // namespace advrun::demo
