// The settings screen's pictures, original artwork drawn here in the title's evening colours:
//   CONFIG\OPTION.png (800 x 600): a quiet night sky over the roofs of the slope town. The engine
//       draws a dark frame over (24, 24)-(704, 552) and the option rows in it, the page tabs in
//       the column x 720-752, y 22-438, and hits the back button at (728, 528)-(792, 592), which
//       is painted here. The screen's name sits in the strip below the frame.
//   SYSTEM\option_parts.png (256 x 256): the page tab's top, middle and bottom pieces (32 x 32) in
//       column 0 and, lit for the current page, in column 32; the three tab captions, vertical
//       text 16 x 96 each, at x 64, 80 and 96.
#include <cmath>
#include <cstdint>
#include <string>

#include "asset_registry.h"
#include "canvas.h"
#include "caption.h"
#include "sequence.h"

namespace advrun::demo {
namespace {

constexpr Rgba kCream{250, 236, 206, 255};

void DrawNight(Canvas& c) {
  c.VerticalGradient(0, 0, 800, 330, {20, 26, 64, 255}, {58, 50, 104, 255});
  c.VerticalGradient(0, 330, 800, 270, {58, 50, 104, 255}, {128, 86, 112, 255});
  Sequence random(31u);
  for (int i = 0; i < 110; ++i) {
    const float x = random.Next() * 800, y = random.Next() * 420;
    const auto alpha = static_cast<std::uint8_t>(70 + 120 * random.Next());
    c.FillCircle(x, y, 0.6f + random.Next() * 1.1f, {255, 248, 226, alpha});
  }
  // A warm haze low over the town, faint enough to stay behind the rows.
  c.VerticalGradient(0, 470, 800, 130, {255, 190, 140, 0}, {255, 190, 140, 40});
  // The roofs of the town along the bottom, dark against the sky, a few lit windows.
  for (int x = 0; x < 800; x += 56) {
    const int h = 40 + static_cast<int>(random.Next() * 50);
    c.FillRect(x, 600 - h, 52, h, {28, 22, 40, 255});
    c.FillRect(x - 4, 600 - h - 6, 60, 8, {36, 28, 50, 255});
    if (random.Next() > 0.4f) c.FillRect(x + 18, 600 - h + 14, 10, 12, {255, 204, 130, 200});
  }
}

Canvas BackButton() {
  Canvas button(64, 64);
  button.FillRoundedRect(2, 2, 60, 60, 14, {250, 236, 206, 230});
  button.FillRoundedRect(5, 5, 54, 54, 11, {120, 84, 78, 240});
  // A returning arrow: a half ring opening to the left and its head.
  for (int k = 0; k < 24; ++k) {
    const float a = -1.5708f + 3.14159f * k / 24.0f;
    const float b = -1.5708f + 3.14159f * (k + 1) / 24.0f;
    button.DrawLine(32 + 11 * std::cos(a), 22 + 11 * std::sin(a), 32 + 11 * std::cos(b),
                    22 + 11 * std::sin(b), 3.0f, kCream);
  }
  button.DrawLine(32, 11, 22, 11, 3.0f, kCream);
  button.DrawLine(22, 11, 28, 5, 3.0f, kCream);
  button.DrawLine(22, 11, 28, 17, 3.0f, kCream);
  button.DrawLine(32, 33, 22, 33, 3.0f, kCream);
  DrawCaption(button, U"戻る", 4, 40, 56, 20, {13, kCream, true, {0, 0, 0, 0}, 1, 1});
  return button;
}

bool MakeOptionPicture(const AssetOutput& out) {
  Canvas c(800, 600);
  DrawNight(c);
  // A faint rim around the place of the engine's frame, so it sits in the picture.
  c.FillRoundedRect(20, 20, 688, 536, 16, {250, 236, 206, 26});
  // The tab column's shelf and the back button.
  c.FillRoundedRect(712, 14, 64, 432, 12, {250, 236, 206, 22});
  c.Draw(BackButton(), 728, 528);
  // The screen's name in the strip under the frame.
  const CaptionStyle title{22, kCream, true, {20, 16, 30, 160}, 2, 0};
  DrawCaption(c, U"設定", 32, 560, 80, 34, title);
  const CaptionStyle note{14, {230, 214, 196, 255}, false, {20, 16, 30, 160}, 1, 0};
  DrawCaption(c, U"遊びやすいように、ゆっくりととのえてください。", 96, 562, 480, 32, note);
  return AssetOutput::Write(out.systemTree, "CONFIG\\OPTION.png", c.EncodePng());
}

// The tab column's three pieces, stacked as they are cut: top (rounded above) at rows 0-31,
// middle at 32-63, bottom (rounded below) at 64-95; the engine repeats the middle piece.
void TabPieces(Canvas& sheet, int x, bool lit) {
  const Rgba rim = lit ? Rgba{255, 226, 170, 255} : Rgba{190, 176, 200, 230};
  const Rgba body = lit ? Rgba{196, 118, 70, 245} : Rgba{58, 50, 92, 235};
  Canvas column(32, 96);
  column.FillRoundedRect(2, 2, 28, 92, 10, rim);
  column.FillRoundedRect(5, 5, 22, 86, 8, body);
  sheet.Draw(column, x, 0);
}

// A caption written top to bottom, one character under the other, in a 16 x 96 cell.
void VerticalCaption(Canvas& sheet, const std::u32string& text, int x) {
  const int pitch = 96 / static_cast<int>(text.size() < 4 ? 4 : text.size());
  const int top = (96 - pitch * static_cast<int>(text.size())) / 2;
  const CaptionStyle style{13, kCream, true, {0, 0, 0, 0}, 1, 1};
  for (std::size_t i = 0; i < text.size(); ++i) {
    DrawCaption(sheet, text.substr(i, 1), x, top + pitch * static_cast<int>(i), 16, pitch, style);
  }
}

bool MakeOptionParts(const AssetOutput& out) {
  Canvas sheet(256, 256);
  TabPieces(sheet, 0, false);
  TabPieces(sheet, 32, true);
  VerticalCaption(sheet, U"基本設定", 64);
  VerticalCaption(sheet, U"サウンド", 80);
  VerticalCaption(sheet, U"話者の声", 96);
  return AssetOutput::Write(out.systemTree, "SYSTEM\\option_parts.png", sheet.EncodePng());
}

bool MakeSettingsPictures(const AssetOutput& out) {
  return MakeOptionPicture(out) && MakeOptionParts(out);
}

}  // namespace

ADVRUN_DEMO_GENERATOR("settings_pictures", MakeSettingsPictures);

}  // namespace advrun::demo
