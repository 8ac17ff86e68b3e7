// The pictures of the save/load screen, original artwork drawn here from shapes, gradients and
// rendered captions, in the quiet colours of an afternoon notebook:
//
// CONFIG\save.png, CONFIG\load.png (800 x 600): the two faces of the screen. The engine draws the
//   five slot panels over them (cells at x 53 / 407, y 144 / 279 / 414, 340 x 120), the page tabs
//   at (576 + 32 i, 512), the back button at (728, 528) and, on the save face, the overwrite toggle
//   at (53, 560); the pictures leave those places calm and label them.
// SYSTEM\saveload_parts.png (256 x 256): the back button, 64 x 64, at (0, 0) and lit at (64, 0).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asset_registry.h"
#include "canvas.h"
#include "platform/font/text_layout.h"

namespace advrun::demo {
namespace {

constexpr float kPi = 3.14159265f;

// Draws a caption in a rectangle with the demo's sans face; nothing when no font exists.
void Caption(Canvas& canvas, const std::u32string& text, int x, int y, int w, int h, int size,
             Rgba color, unsigned align = font::kTextLeft, bool bold = true) {
  font::FaceChain faces = font::OpenFaceChain("IPAPGothic", size, bold, false);
  if (!faces.primary) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0);
  font::ArgbSurface surface{pixels.data(), w, h, w};
  font::DrawTextToSurface(faces, text, {0, 0, w, h},
                          align | font::kTextVCenter | font::kTextSingleLine, 0xFFFFFFFF, surface);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const float coverage = (pixels[static_cast<std::size_t>(py) * w + px] >> 24) / 255.0f;
      if (coverage > 0) canvas.Blend(x + px, y + py, color, coverage);
    }
  }
}

struct Face {
  Rgba top, bottom;     // the paper's gradient
  Rgba accent;          // ribbon, leaves and captions
  Rgba soft;            // the large soft discs
  std::u32string title;
  std::u32string subtitle;
  bool toggle;          // the save face labels the overwrite toggle
};

// Deterministic scatter for the soft discs and petals.
float Hash(int i, int salt) {
  const float v = std::sin(static_cast<float>(i * 127 + salt * 311) * 12.9898f) * 43758.5453f;
  return v - std::floor(v);
}

// A slender leaf from (x, y) along `angle`: a lens of two arcs.
void Leaf(Canvas& canvas, float x, float y, float length, float angle, Rgba color) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  for (int k = 1; k < 24; ++k) {
    const float t = static_cast<float>(k) / 24.0f;
    const float r = std::sin(t * kPi) * length * 0.16f;
    canvas.FillCircle(x + dx * length * t, y + dy * length * t, r, color);
  }
}

// A thin twig with leaves on alternate sides.
void Sprig(Canvas& canvas, float x, float y, Rgba color) {
  const Rgba twig{color.r, color.g, color.b, 170};
  canvas.DrawLine(x, y, x - 130, y + 56, 2.0f, twig);
  for (int k = 0; k < 6; ++k) {
    const float t = 0.1f + 0.15f * k;
    const float side = (k % 2) ? 1.0f : -1.0f;
    Rgba leaf = color;
    leaf.a = static_cast<std::uint8_t>(110 + 15 * k);
    Leaf(canvas, x - 130 * t, y + 56 * t, 30 - 2.0f * k, -2.75f + side * 0.9f, leaf);
  }
}

Canvas DrawFace(const Face& face) {
  Canvas canvas(800, 600);
  canvas.VerticalGradient(0, 0, 800, 600, face.top, face.bottom);
  // Soft light through a window: a few large, faint discs.
  for (int i = 0; i < 9; ++i) {
    const float x = 40 + Hash(i, 1) * 720, y = 30 + Hash(i, 2) * 540;
    Rgba c = face.soft;
    c.a = static_cast<std::uint8_t>(18 + Hash(i, 3) * 22);
    canvas.FillCircle(x, y, 40 + Hash(i, 4) * 70, c);
  }
  // Faint ruled lines, like a notebook page, under the slot area.
  for (int y = 132; y < 548; y += 24) canvas.FillRect(24, y, 752, 1, {255, 255, 255, 60});
  // Title ribbon along the top.
  canvas.FillRoundedRect(24, 28, 330, 72, 18, {255, 255, 255, 150});
  canvas.FillRect(24, 96, 752, 3, {face.accent.r, face.accent.g, face.accent.b, 160});
  Caption(canvas, face.title, 48, 34, 300, 44, 36, face.accent);
  Caption(canvas, face.subtitle, 50, 74, 300, 22, 15, {90, 80, 70, 255}, font::kTextLeft, false);
  // A sprig of leaves in the top right corner.
  Sprig(canvas, 770, 34, face.accent);
  // Quiet frames where the engine puts its panels.
  for (int cell = 0; cell < 5; ++cell) {
    const int x = 53 + 354 * (cell % 2), y = 144 + 135 * (cell / 2);
    canvas.FillRoundedRect(x - 6, y - 6, 352, 132, 10, {255, 255, 255, 90});
  }
  // The page row and its caption.
  canvas.FillRoundedRect(568, 504, 176, 48, 12, {255, 255, 255, 120});
  Caption(canvas, U"ページ", 576, 482, 160, 20, 15, face.accent);
  // Under the back button.
  canvas.FillRoundedRect(722, 522, 76, 76, 14, {255, 255, 255, 100});
  if (face.toggle) {
    canvas.FillRoundedRect(47, 554, 44, 44, 10, {255, 255, 255, 120});
    Caption(canvas, U"上書きの確認", 96, 560, 200, 32, 16, {90, 80, 70, 255});
  }
  return canvas;
}

Canvas BackButton(bool lit) {
  Canvas button(64, 64);
  const Rgba rim = lit ? Rgba{255, 236, 190, 255} : Rgba{245, 240, 230, 255};
  const Rgba body = lit ? Rgba{230, 150, 110, 250} : Rgba{150, 130, 115, 235};
  button.FillRoundedRect(2, 2, 60, 60, 14, rim);
  button.FillRoundedRect(5, 5, 54, 54, 11, body);
  // A returning arrow: an arc and its head.
  for (int k = 0; k <= 24; ++k) {
    const float a = kPi * (0.5f + k / 24.0f);
    const float b = kPi * (0.5f + (k + 1) / 24.0f);
    button.DrawLine(34 + 13 * std::cos(a), 24 - 13 * std::sin(a) * -1.0f, 34 + 13 * std::cos(b),
                    24 - 13 * std::sin(b) * -1.0f, 3.0f, {255, 255, 255, 255});
  }
  button.DrawLine(34, 37, 44, 37, 3.0f, {255, 255, 255, 255});
  button.DrawLine(34, 11, 27, 5, 3.0f, {255, 255, 255, 255});
  button.DrawLine(34, 11, 27, 17, 3.0f, {255, 255, 255, 255});
  Caption(button, U"戻る", 4, 42, 56, 18, 13, {255, 255, 255, 255}, font::kTextCenter);
  return button;
}

bool MakeSaveLoadPictures(const AssetOutput& out) {
  const Face save{{250, 244, 232, 255}, {244, 222, 206, 255}, {196, 104, 84, 255},
                  {255, 200, 170, 255}, U"セーブ", U"いまの場面をしおりに残します", true};
  const Face load{{240, 244, 250, 255}, {214, 222, 240, 255}, {84, 104, 170, 255},
                  {190, 205, 255, 255}, U"ロード", U"しおりの場面から続けます", false};
  Canvas parts(256, 256);
  parts.Draw(BackButton(false), 0, 0);
  parts.Draw(BackButton(true), 64, 0);
  return AssetOutput::Write(out.systemTree, "CONFIG\\save.png", DrawFace(save).EncodePng()) &&
         AssetOutput::Write(out.systemTree, "CONFIG\\load.png", DrawFace(load).EncodePng()) &&
         AssetOutput::Write(out.systemTree, "SYSTEM\\saveload_parts.png", parts.EncodePng());
}

}  // namespace

ADVRUN_DEMO_GENERATOR("save_load_pictures", MakeSaveLoadPictures);

}  // namespace advrun::demo
