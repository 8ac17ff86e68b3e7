// The text history's pictures, original artwork drawn here in the calm night palette of the title
// and the story menu.
//   SYSTEM\backlog.png (256 x 256):
//     (0, 0) / (0, 16)      128 x 16 rollback button "ここまで戻る", normal / highlighted
//     (128, 0) / (128, 16)   64 x 16 return button "閉じる", normal / highlighted
//     (192, 0) / (192, 16)   64 x 16 voice-replay button "VOICE", normal / highlighted
//     (0, 32)                16 x 16 up arrow, white (the screen tints it and turns it for "down")
//     (16, 32)               16 x 16 scroll-bar thumb, white
//     (32, 32)               16 x 67 scroll-bar track, white (the screen draws it faint)
#include <cmath>
#include <string>

#include "asset_registry.h"
#include "canvas.h"
#include "caption.h"

namespace advrun::demo {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kCream{255, 240, 210, 255};
constexpr Rgba kMist{200, 210, 255, 210};
constexpr Rgba kNight{30, 34, 78, 235};
constexpr Rgba kAmber{255, 204, 120, 255};
constexpr Rgba kEmber{150, 96, 40, 245};

// A 16-pixel-high pill with a caption: mist on night when normal, cream on ember when lit.
void Pill(Canvas& c, int x, int y, int w, const std::u32string& text, bool lit) {
  c.FillRoundedRect(x + 1, y + 1, w - 2, 14, 7, lit ? kAmber : kMist);
  c.FillRoundedRect(x + 2, y + 2, w - 4, 12, 6, lit ? kEmber : kNight);
  CaptionStyle style;
  style.size = 11;
  style.color = lit ? kCream : Rgba{210, 220, 255, 255};
  DrawCaption(c, text, x, y, w, 16, style);
}

// A white upward triangle in a 16 x 16 cell, antialiased by 4 x 4 samples per pixel.
void UpArrow(Canvas& c, int left, int top) {
  auto inside = [](float x, float y) {
    // Apex (8, 3), base from (2.5, 12) to (13.5, 12).
    if (y < 3.0f || y > 12.0f) return false;
    const float half = (y - 3.0f) * 5.5f / 9.0f;
    return std::fabs(x - 8.0f) <= half;
  };
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      }
      if (hits > 0) c.Blend(left + x, top + y, kWhite, hits / 16.0f);
    }
  }
}

bool MakeHistoryPicture(const AssetOutput& out) {
  Canvas sheet(256, 256);
  for (int lit = 0; lit < 2; ++lit) {
    Pill(sheet, 0, 16 * lit, 128, U"ここまで戻る", lit == 1);
    Pill(sheet, 128, 16 * lit, 64, U"閉じる", lit == 1);
    Pill(sheet, 192, 16 * lit, 64, U"VOICE", lit == 1);
  }
  UpArrow(sheet, 0, 32);
  sheet.FillRoundedRect(18, 34, 12, 12, 4, kWhite);
  sheet.FillRoundedRect(36, 32, 8, 67, 4, kWhite);
  return AssetOutput::Write(out.systemTree, "SYSTEM\\backlog.png", sheet.EncodePng());
}

}  // namespace
ADVRUN_DEMO_GENERATOR("history_pictures", MakeHistoryPicture);
}  // namespace advrun::demo
