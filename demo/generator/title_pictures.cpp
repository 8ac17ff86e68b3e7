// The title screen's pictures, original artwork drawn here:
//   SYSTEM\TITLE\title.png (800 x 600): dusk over a slope town, a small café with warm windows on
//       the right, the first stars, and the game's name lettered in the upper right. The left
//       third stays calm: the menu items sit there (x 32-288, y 224-476).
//   SYSTEM\TITLE\0.png .. 6.png (256 x 48): the captions of the seven menu items, white text on a
//       soft dark band, so the screen's tint and highlight read clearly.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "asset_registry.h"
#include "canvas.h"
#include "caption.h"
#include "sequence.h"

namespace advrun::demo {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

void DrawSky(Canvas& c) {
  // Deep blue above, violet in the middle, a warm glow at the horizon.
  c.VerticalGradient(0, 0, kWidth, 260, {22, 30, 74, 255}, {92, 74, 140, 255});
  c.VerticalGradient(0, 260, kWidth, 200, {92, 74, 140, 255}, {238, 160, 128, 255});
  c.VerticalGradient(0, 460, kWidth, 140, {238, 160, 128, 255}, {250, 196, 150, 255});
  Sequence random(20071206u);
  for (int i = 0; i < 140; ++i) {
    const float x = random.Next() * kWidth;
    const float y = random.Next() * 300;
    const float size = 0.6f + random.Next() * 1.3f;
    const auto alpha = static_cast<std::uint8_t>(120 + 135 * (1.0f - y / 300.0f) * random.Next());
    c.FillCircle(x, y, size, {255, 250, 230, alpha});
  }
  // One bright star over the café, the story's star.
  c.FillCircle(606, 118, 9, {255, 240, 200, 50});
  c.FillCircle(606, 118, 4, {255, 250, 230, 180});
  c.DrawLine(590, 118, 622, 118, 1.5f, {255, 250, 230, 200});
  c.DrawLine(606, 102, 606, 134, 1.5f, {255, 250, 230, 200});
  // A thin crescent moon high on the left.
  // The lit part only: the disc less an offset disc, antialiased on both edges, so the sky and its
  // stars show where the moon's shadowed side would be.
  for (int y = 90 - 28; y <= 90 + 28; ++y) {
    for (int x = 150 - 28; x <= 150 + 28; ++x) {
      const float lit = std::clamp(26.5f - std::hypot(x + 0.5f - 150.0f, y + 0.5f - 90.0f), 0.0f, 1.0f);
      const float shade =
          std::clamp(24.5f - std::hypot(x + 0.5f - 162.0f, y + 0.5f - 82.0f), 0.0f, 1.0f);
      if (lit * (1.0f - shade) > 0.0f) c.Blend(x, y, {255, 244, 214, 240}, lit * (1.0f - shade));
    }
  }
}

// Height of the slope's top edge at x: rises from the left to a hill top on the right.
float SlopeTop(float x) { return 520.0f - 130.0f * std::sin(x / kWidth * 2.4f); }

void DrawTown(Canvas& c) {
  // Far houses: a row of low roofs against the glow.
  const Rgba far{118, 88, 124, 255};
  Sequence random(42u);
  for (int x = 0; x < kWidth; x += 38) {
    const int h = 24 + static_cast<int>(random.Next() * 40);
    c.FillRect(x, 500 - h, 34, h + 100, far);
    c.DrawLine(x - 3, 500.0f - h, x + 17, 500.0f - h - 14, 3, far);
    c.DrawLine(x + 17, 500.0f - h - 14, x + 37, 500.0f - h, 3, far);
    for (int k = 0; k < 3; ++k) {
      if (random.Next() < 0.45f) c.FillRect(x + 6 + 9 * k, 510 - h, 5, 6, {255, 214, 150, 200});
    }
  }
  // The slope in front.
  const Rgba hill{54, 42, 78, 255};
  for (int x = 0; x < kWidth; ++x) {
    const int top = static_cast<int>(SlopeTop(static_cast<float>(x)));
    c.FillRect(x, top, 1, kHeight - top, hill);
  }
  // Street lamps climbing the slope.
  for (int k = 0; k < 5; ++k) {
    const float x = 330.0f + 70.0f * k;
    const float base = SlopeTop(x);
    c.DrawLine(x, base, x, base - 46, 2.5f, {40, 32, 60, 255});
    c.FillCircle(x, base - 48, 11, {255, 220, 150, 60});
    c.FillCircle(x, base - 48, 4, {255, 236, 190, 255});
  }
}

void DrawCafe(Canvas& c) {
  const int left = 560, width = 150;
  const int base = static_cast<int>(SlopeTop(640.0f)) + 6;
  const int top = base - 110;
  const Rgba wall{70, 52, 80, 255};
  const Rgba roof{46, 34, 58, 255};
  c.FillRect(left, top, width, base - top, wall);
  for (int i = 0; i < 40; ++i) {  // the roof, a gentle triangle
    c.FillRect(left - 14 + i, top - i, width + 28 - 2 * i, 1, roof);
  }
  c.FillRect(left + 104, top - 52, 14, 30, roof);  // chimney
  // Warm windows with a frame cross, and the door with its small lamp.
  for (int k = 0; k < 2; ++k) {
    const int wx = left + 16 + 64 * k;
    c.FillRect(wx - 4, top + 24, 44, 40, {255, 200, 130, 40});
    c.FillRect(wx, top + 28, 36, 32, {255, 206, 132, 255});
    c.FillRect(wx + 17, top + 28, 2, 32, wall);
    c.FillRect(wx, top + 43, 36, 2, wall);
  }
  c.FillRect(left + 60, base - 44, 26, 44, {96, 62, 52, 255});
  c.FillCircle(left + 98, base - 40, 7, {255, 214, 150, 90});
  c.FillCircle(left + 98, base - 40, 3, {255, 236, 190, 255});
  // The hanging sign.
  c.FillRoundedRect(left + 8, top + 72, 44, 20, 4, {120, 84, 60, 255});
  c.FillCircle(left + 30, top + 82, 4, {255, 236, 190, 255});
}

void DrawLettering(Canvas& c) {
  // A soft band behind the name keeps it readable over the sky.
  Canvas band(440, 132);
  band.VerticalGradient(0, 0, 440, 66, {20, 24, 60, 0}, {20, 24, 60, 110});
  band.VerticalGradient(0, 66, 440, 66, {20, 24, 60, 110}, {20, 24, 60, 0});
  c.Draw(band, 340, 126);
  CaptionStyle name;
  name.size = 52;
  name.color = {255, 246, 226, 255};
  name.shadow = {40, 20, 60, 170};
  name.shadowOffset = 3;
  DrawCaption(c, U"星見坂の喫茶店", 340, 136, 440, 80, name);
  CaptionStyle subtitle;
  subtitle.size = 20;
  subtitle.color = {255, 226, 190, 255};
  subtitle.shadow = {40, 20, 60, 150};
  DrawCaption(c, U"― Hoshimizaka Café ―", 340, 208, 440, 36, subtitle);
}

bool MakeTitlePicture(const AssetOutput& out) {
  Canvas title(kWidth, kHeight);
  DrawSky(title);
  DrawTown(title);
  DrawCafe(title);
  DrawLettering(title);
  return AssetOutput::Write(out.systemTree, "SYSTEM\\TITLE\\title.png", title.EncodePng());
}

bool MakeItemCaptions(const AssetOutput& out) {
  static const std::u32string kCaptions[7] = {
      U"はじめから", U"つづきから", U"CGモード", U"回想モード", U"サウンド", U"設定", U"終了"};
  bool ok = true;
  for (int i = 0; i < 7; ++i) {
    Canvas item(256, 48);
    // A band that fades out to the right, and a small star before the text.
    item.HorizontalGradient(0, 8, 256, 32, {24, 26, 64, 170}, {24, 26, 64, 0});
    item.FillRect(0, 8, 3, 32, {255, 255, 255, 220});
    item.FillCircle(22, 24, 5, {255, 255, 255, 230});
    CaptionStyle style;
    style.size = 24;
    style.align = 0;
    style.shadow = {10, 10, 30, 200};
    DrawCaption(item, kCaptions[i], 38, 4, 210, 40, style);
    const std::string name = "SYSTEM\\TITLE\\" + std::to_string(i) + ".png";
    ok &= AssetOutput::Write(out.systemTree, name, item.EncodePng());
  }
  return ok;
}

bool MakeTitlePictures(const AssetOutput& out) {
  return MakeTitlePicture(out) && MakeItemCaptions(out);
}

}  // namespace
ADVRUN_DEMO_GENERATOR("title_pictures", MakeTitlePictures);
}  // namespace advrun::demo
