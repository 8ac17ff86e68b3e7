// The shared user-interface atlases SYSTEM\systex1.png .. systex3.png (256 x 256 each, loaded into
// the first three system textures at start-up). Everything is original artwork drawn here from
// shapes, gradients and rendered captions.
//
// systex1: buttons and marks
//   (0, 32k)    128 x 32, k = 0..7: "はい", "はい" lit, "いいえ", "いいえ" lit, then two plain
//               buttons, each normal and lit
//   (128, 32k)  64 x 32, k = 0..7: previous, play, stop, next; then the same four lit
//   (192, 32k)  32 x 32, k = 0..4: page tabs numbered 1..5 (column 192-223, rows 0-159)
//   (224, 32k)  32 x 32, k = 0..3: check box off, on; radio mark off, on
//   (192, 160)  64 x 64: a soft selection glow
// systex2: panels and box corners
//   (0, 0)      256 x 32 highlight bar (horizontal gradient, clear at both ends)
//   (0, 32)     256 x 16 slider track, (0, 48) 16 x 16 slider knob, (16, 48) 16 x 16 knob lit
//   (0, 64)     128 x 128 window-frame picture (rounded, 9-slice friendly: 16-pixel borders)
//   (224, 224)  8 x 8 border corner: a 3-pixel quarter ring, white (rounded boxes)
//   (240, 224)  8 x 8 fill corner: a quarter disc, white (rounded boxes)
//   (224, 240)  16 x 16 small dot, (240, 240) 16 x 16 small dot lit
// systex3: digits and arrows
//   (16k, 0)    16 x 24, k = 0..9: digits 0-9 in white
//   (0, 32)     32 x 32 up arrow, (32, 32) down arrow, (64, 32) left arrow, (96, 32) right arrow
//   (0, 64)     256 x 64 soft vertical gradient (title and caption backdrops)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asset_registry.h"
#include "canvas.h"
#include "platform/font/text_layout.h"

namespace advrun::demo {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kNavy{28, 40, 86, 235};
constexpr Rgba kNavyLit{70, 110, 200, 245};
constexpr Rgba kEdge{190, 210, 255, 255};
constexpr Rgba kEdgeLit{255, 240, 180, 255};

// Coverage of a shape at pixel (x, y), 4 x 4 samples per pixel.
template <typename Inside>
float Coverage(int x, int y, Inside inside) {
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
    }
  }
  return hits / 16.0f;
}

// Paints white with the shape's coverage as alpha into an 8 x 8 cell (replacing the pixels).
template <typename Inside>
void PaintCorner(Canvas& atlas, int left, int top, Inside inside) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const float c = Coverage(x, y, inside);
      atlas.Set(left + x, top + y,
                {255, 255, 255, static_cast<std::uint8_t>(std::lround(c * 255))});
    }
  }
}

// Draws a caption centred in a rectangle with the demo's sans face; nothing when no font exists.
void Caption(Canvas& canvas, const std::u32string& text, int x, int y, int w, int h, int size,
             Rgba color) {
  font::FaceChain faces = font::OpenFaceChain("IPAPGothic", size, true, false);
  if (!faces.primary) return;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  font::ArgbSurface surface{pixels.data(), w, h, w};
  font::DrawTextToSurface(faces, text, {0, 0, w, h},
                          font::kTextCenter | font::kTextVCenter | font::kTextSingleLine,
                          0xFFFFFFFF, surface);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const float coverage = (pixels[static_cast<size_t>(py) * w + px] >> 24) / 255.0f;
      if (coverage > 0) canvas.Blend(x + px, y + py, color, coverage);
    }
  }
}

void Button(Canvas& canvas, int x, int y, int w, int h, bool lit) {
  canvas.FillRoundedRect(x + 1, y + 1, w - 2, h - 2, 8, lit ? kEdgeLit : kEdge);
  canvas.FillRoundedRect(x + 3, y + 3, w - 6, h - 6, 6, lit ? kNavyLit : kNavy);
  Canvas sheen(w - 8, (h - 6) / 2);
  sheen.VerticalGradient(0, 0, sheen.Width(), sheen.Height(), {255, 255, 255, 70},
                         {255, 255, 255, 0});
  canvas.Draw(sheen, x + 4, y + 4);
}

void PlayerIcon(Canvas& canvas, int x, int y, int kind, Rgba color) {
  const float cx = x + 32.0f, cy = y + 16.0f;
  switch (kind) {
    case 0:  // previous: bar and left triangle
      canvas.FillRect(x + 20, y + 9, 3, 14, color);
      for (int i = 0; i < 10; ++i)
        canvas.FillRect(x + 24 + i, y + 16 - i * 7 / 10, 1, 1 + i * 14 / 10, color);
      break;
    case 1:  // play: right triangle
      for (int i = 0; i < 14; ++i) canvas.FillRect(x + 26 + i, y + 9 + i / 2, 1, 14 - i, color);
      break;
    case 2:  // stop: square
      canvas.FillRect(static_cast<int>(cx) - 6, static_cast<int>(cy) - 6, 12, 12, color);
      break;
    default:  // next: right triangle and bar
      for (int i = 0; i < 10; ++i)
        canvas.FillRect(x + 30 + i, y + 9 + i * 7 / 10, 1, 14 - i * 14 / 10, color);
      canvas.FillRect(x + 41, y + 9, 3, 14, color);
      break;
  }
}

bool MakeSystex1(const AssetOutput& out) {
  Canvas atlas(256, 256);
  const std::u32string yes = U"はい", no = U"いいえ";
  for (int k = 0; k < 8; ++k) {
    const bool lit = k % 2 == 1;
    Button(atlas, 0, 32 * k, 128, 32, lit);
    if (k < 2) Caption(atlas, yes, 0, 32 * k, 128, 32, 18, kWhite);
    if (k >= 2 && k < 4) Caption(atlas, no, 0, 32 * k, 128, 32, 18, kWhite);
  }
  for (int k = 0; k < 8; ++k) {
    const bool lit = k >= 4;
    Button(atlas, 128, 32 * k, 64, 32, lit);
    PlayerIcon(atlas, 128, 32 * k, k % 4, lit ? Rgba{255, 240, 180, 255} : kWhite);
  }
  for (int k = 0; k < 5; ++k) {
    atlas.FillRoundedRect(193, 32 * k + 1, 30, 30, 6, kEdge);
    atlas.VerticalGradient(195, 32 * k + 3, 26, 26, {90, 120, 210, 255}, {30, 44, 100, 255});
    const std::u32string digit(1, static_cast<char32_t>(U'1' + k));
    Caption(atlas, digit, 192, 32 * k, 32, 32, 20, kWhite);
  }
  for (int k = 0; k < 2; ++k) {  // check boxes
    atlas.StrokeRect(230, 32 * k + 6, 20, 20, 2, kEdge);
    atlas.FillRect(232, 32 * k + 8, 16, 16, {20, 30, 70, 200});
    if (k == 1) {
      atlas.DrawLine(234, 32 * k + 16, 239, 32 * k + 21, 3, kEdgeLit);
      atlas.DrawLine(239, 32 * k + 21, 247, 32 * k + 10, 3, kEdgeLit);
    }
  }
  for (int k = 2; k < 4; ++k) {  // radio marks
    atlas.FillCircle(240, 32 * k + 16, 10, kEdge);
    atlas.FillCircle(240, 32 * k + 16, 8, {20, 30, 70, 230});
    if (k == 3) atlas.FillCircle(240, 32 * k + 16, 5, kEdgeLit);
  }
  for (int y = 0; y < 64; ++y) {  // selection glow
    for (int x = 0; x < 64; ++x) {
      const float d = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
      const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      atlas.Set(192 + x, 160 + y, {255, 250, 220, static_cast<std::uint8_t>(a * a * 255)});
    }
  }
  return AssetOutput::Write(out.systemTree, "SYSTEM\\systex1.png", atlas.EncodePng());
}

bool MakeSystex2(const AssetOutput& out) {
  Canvas atlas(256, 256);
  for (int x = 0; x < 256; ++x) {  // highlight bar, clear at both ends
    const float t = std::sin(3.14159265f * (x + 0.5f) / 256);
    atlas.VerticalGradient(x, 0, 1, 32, {255, 255, 255, static_cast<std::uint8_t>(t * 150)},
                           {160, 190, 255, static_cast<std::uint8_t>(t * 90)});
  }
  atlas.FillRoundedRect(0, 36, 256, 8, 4, {200, 210, 240, 220});
  atlas.FillRoundedRect(2, 38, 252, 4, 2, {40, 50, 90, 255});
  atlas.FillCircle(8, 56, 7.5f, kEdge);
  atlas.FillCircle(8, 56, 5, {90, 120, 210, 255});
  atlas.FillCircle(24, 56, 7.5f, kEdgeLit);
  atlas.FillCircle(24, 56, 5, {255, 200, 120, 255});
  atlas.FillRoundedRect(0, 64, 128, 128, 16, kEdge);
  atlas.FillRoundedRect(3, 67, 122, 122, 13, {16, 24, 56, 210});
  Canvas inner(118, 60);
  inner.VerticalGradient(0, 0, 118, 60, {120, 150, 255, 60}, {120, 150, 255, 0});
  atlas.Draw(inner, 5, 69);
  // The rounded-box corners: the top-left corner of a box, to be turned for the other three.
  PaintCorner(atlas, 240, 224, [](float x, float y) { return std::hypot(8 - x, 8 - y) <= 8.0f; });
  PaintCorner(atlas, 224, 224, [](float x, float y) {
    const float r = std::hypot(8 - x, 8 - y);
    return r <= 8.0f && r >= 5.0f;
  });
  atlas.FillCircle(232, 248, 5, kEdge);
  atlas.FillCircle(248, 248, 5, kEdgeLit);
  return AssetOutput::Write(out.systemTree, "SYSTEM\\systex2.png", atlas.EncodePng());
}

bool MakeSystex3(const AssetOutput& out) {
  Canvas atlas(256, 256);
  for (int k = 0; k < 10; ++k) {
    const std::u32string digit(1, static_cast<char32_t>(U'0' + k));
    Caption(atlas, digit, 16 * k, 0, 16, 24, 20, kWhite);
  }
  auto arrow = [&](int x, int y, int dir) {
    for (int i = 0; i < 12; ++i) {
      const int len = 2 * i + 1;
      switch (dir) {
        case 0:
          atlas.FillRect(x + 16 - i, y + 10 + i, len, 1, kWhite);
          break;
        case 1:
          atlas.FillRect(x + 16 - i, y + 21 - i, len, 1, kWhite);
          break;
        case 2:
          atlas.FillRect(x + 10 + i, y + 16 - i, 1, len, kWhite);
          break;
        default:
          atlas.FillRect(x + 21 - i, y + 16 - i, 1, len, kWhite);
          break;
      }
    }
  };
  for (int d = 0; d < 4; ++d) arrow(32 * d, 32, d);
  atlas.VerticalGradient(0, 64, 256, 64, {20, 30, 70, 0}, {20, 30, 70, 220});
  return AssetOutput::Write(out.systemTree, "SYSTEM\\systex3.png", atlas.EncodePng());
}

bool MakeSystemTextures(const AssetOutput& out) {
  return MakeSystex1(out) && MakeSystex2(out) && MakeSystex3(out);
}

}  // namespace

ADVRUN_DEMO_GENERATOR("ui_pictures", MakeSystemTextures);

}  // namespace advrun::demo
