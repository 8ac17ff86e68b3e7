// The story menu's and the question box's pictures, original artwork drawn here.
//   SYSTEM\menu.png (256 x 256):
//     (0, 0) / (32, 0)    32 x 32 round menu button, normal / highlighted (a star in a ring; it
//                         turns while the pointer rests on it)
//     (64, 0) / (96, 0)   32 x 32 close button of the open menu, normal / highlighted
//     (128, 0) / (128, 16) 64 x 16 "AUTO" off / on;  (192, 0) / (192, 16) "SKIP" off / on
//     (0, 32 + 32k)       128 x 32 items セーブ, ロード, 設定, タイトル (k = 0..3), normal;
//     (128, 32 + 32k)     the same highlighted
//   SYSTEM\dialog_base1.png (256 x 256):
//     (0, 0)    32 x 32 box tile (light, tinted grey and made translucent by the screen)
//     (32, 0)   64 x 64 ornament for the box's top-left corner; (96, 0) the top-right one
//     (0, 64) / (0, 96)     128 x 32 はい normal / highlighted
//     (128, 64) / (128, 96) 128 x 32 いいえ normal / highlighted
#include <cmath>
#include <string>

#include "asset_registry.h"
#include "canvas.h"
#include "caption.h"

namespace advrun::demo {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kCream{255, 240, 210, 255};
constexpr Rgba kNight{30, 34, 78, 230};
constexpr Rgba kNightLit{86, 70, 150, 245};
constexpr Rgba kAmber{255, 204, 120, 255};

void Star(Canvas& c, float cx, float cy, float outer, float inner, Rgba color) {
  constexpr float kPi = 3.14159265f;
  for (int k = 0; k < 5; ++k) {
    const float a0 = -kPi / 2 + k * 2 * kPi / 5;
    const float a1 = a0 + kPi / 5;
    const float a2 = a0 - kPi / 5;
    const float tipX = cx + outer * std::cos(a0), tipY = cy + outer * std::sin(a0);
    for (const float side : {a1, a2}) {
      c.DrawLine(tipX, tipY, cx + inner * std::cos(side), cy + inner * std::sin(side), 2.0f, color);
    }
  }
  c.FillCircle(cx, cy, inner, color);
}

void RoundBadge(Canvas& c, int x, int y, bool lit) {
  c.FillCircle(x + 16.0f, y + 16.0f, 15, lit ? kAmber : Rgba{200, 210, 255, 255});
  c.FillCircle(x + 16.0f, y + 16.0f, 13, lit ? kNightLit : kNight);
}

void MenuButtons(Canvas& c) {
  for (int lit = 0; lit < 2; ++lit) {
    RoundBadge(c, 32 * lit, 0, lit == 1);
    Star(c, 32 * lit + 16.0f, 16.0f, 9, 3.5f, lit ? kAmber : kCream);
    RoundBadge(c, 64 + 32 * lit, 0, lit == 1);
    const Rgba cross = lit ? kAmber : kCream;
    const float cx = 64 + 32 * lit + 16.0f;
    c.DrawLine(cx - 6, 10, cx + 6, 22, 3, cross);
    c.DrawLine(cx + 6, 10, cx - 6, 22, 3, cross);
  }
}

void Pill(Canvas& c, int x, int y, const std::u32string& text, bool on) {
  c.FillRoundedRect(x + 1, y + 1, 62, 14, 7, on ? kAmber : Rgba{200, 210, 255, 200});
  c.FillRoundedRect(x + 2, y + 2, 60, 12, 6, on ? Rgba{150, 96, 40, 240} : kNight);
  CaptionStyle style;
  style.size = 11;
  style.color = on ? kCream : Rgba{200, 210, 255, 255};
  DrawCaption(c, text, x, y, 64, 16, style);
}

void MenuItem(Canvas& c, int x, int y, const std::u32string& text, bool lit) {
  c.FillRoundedRect(x + 2, y + 2, 124, 28, 8, lit ? kAmber : Rgba{200, 210, 255, 255});
  c.FillRoundedRect(x + 4, y + 4, 120, 24, 7, lit ? kNightLit : kNight);
  Canvas sheen(116, 11);
  sheen.VerticalGradient(0, 0, 116, 11, {255, 255, 255, 60}, {255, 255, 255, 0});
  c.Draw(sheen, x + 6, y + 5);
  CaptionStyle style;
  style.size = 17;
  style.color = lit ? kCream : kWhite;
  DrawCaption(c, text, x, y, 128, 32, style);
}

bool MakeMenuPicture(const AssetOutput& out) {
  Canvas sheet(256, 256);
  MenuButtons(sheet);
  Pill(sheet, 128, 0, U"AUTO", false);
  Pill(sheet, 128, 16, U"AUTO", true);
  Pill(sheet, 192, 0, U"SKIP", false);
  Pill(sheet, 192, 16, U"SKIP", true);
  static const std::u32string kItems[4] = {U"セーブ", U"ロード", U"設定", U"タイトル"};
  for (int k = 0; k < 4; ++k) {
    MenuItem(sheet, 0, 32 + 32 * k, kItems[k], false);
    MenuItem(sheet, 128, 32 + 32 * k, kItems[k], true);
  }
  return AssetOutput::Write(out.systemTree, "SYSTEM\\menu.png", sheet.EncodePng());
}

// A sprig of small stars and a curl of line, for a corner of the box.
void Ornament(Canvas& c, int x, int y, bool mirrored) {
  auto at = [&](float px) { return mirrored ? x + 64 - px : x + px; };
  for (int i = 0; i < 24; ++i) {
    const float t = i / 23.0f;
    c.FillCircle(at(8 + 40 * t), y + 8 + 10 * std::sin(t * 3.1f), 1.4f, {255, 236, 200, 220});
  }
  Star(c, at(10), y + 10.0f, 8, 3, kAmber);
  Star(c, at(34), y + 20.0f, 5, 2, kCream);
  Star(c, at(52), y + 9.0f, 4, 1.6f, kCream);
}

void QuestionButton(Canvas& c, int x, int y, const std::u32string& text, bool lit) {
  c.FillRoundedRect(x + 2, y + 1, 124, 30, 10, lit ? kAmber : Rgba{210, 214, 240, 255});
  c.FillRoundedRect(x + 4, y + 3, 120, 26, 9, lit ? Rgba{120, 80, 40, 250} : Rgba{52, 56, 90, 250});
  CaptionStyle style;
  style.size = 18;
  style.color = lit ? kCream : kWhite;
  DrawCaption(c, text, x, y, 128, 32, style);
}

bool MakeQuestionPicture(const AssetOutput& out) {
  Canvas sheet(256, 256);
  // The box tile: nearly white with a faint paper grain, so the tinted box is not flat.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const int grain = ((x * 7 + y * 13) % 5 == 0) ? 232 : 255;
      const auto v = static_cast<std::uint8_t>(grain);
      sheet.Set(x, y, {v, v, v, 255});
    }
  }
  Ornament(sheet, 32, 0, false);
  Ornament(sheet, 96, 0, true);
  QuestionButton(sheet, 0, 64, U"はい", false);
  QuestionButton(sheet, 0, 96, U"はい", true);
  QuestionButton(sheet, 128, 64, U"いいえ", false);
  QuestionButton(sheet, 128, 96, U"いいえ", true);
  return AssetOutput::Write(out.systemTree, "SYSTEM\\dialog_base1.png", sheet.EncodePng());
}

bool MakeMenuPictures(const AssetOutput& out) {
  return MakeMenuPicture(out) && MakeQuestionPicture(out);
}

}  // namespace
ADVRUN_DEMO_GENERATOR("menu_pictures", MakeMenuPictures);
}  // namespace advrun::demo
