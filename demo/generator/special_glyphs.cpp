// The special-glyph bitmap of the text window: the circled numbers 1-16 (CP932 0x8740-0x874F),
// drawn here as rings with the number inside, in the 4-bit format the text window loads with
// "@font_load circled_numbers.bmp".
#include "graphics/special_glyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "asset_registry.h"
#include "platform/font/text_layout.h"

namespace advrun::demo {
namespace {

constexpr int kSide = SpecialGlyphs::kSide;
constexpr int kCell = SpecialGlyphs::kCellSide;
// The text window lifts a special glyph of a text line 8 pixels, so the ring sits 8 pixels below
// the place of an ordinary 24-pixel glyph: centred at (12, 20) of its cell. (The name window does
// not lift them: there a circled number sits 8 pixels lower than its neighbours, as in the game.)
constexpr float kCentreX = 11.5f;
constexpr float kCentreY = 19.5f;
constexpr float kOuterRadius = 11.0f;
constexpr float kRingWidth = 1.8f;

// Coverage (0..1) of the ring at pixel (x, y) of a cell, 4 x 4 samples per pixel.
float RingCoverage(int x, int y) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      float dx = x + (sx + 0.5f) / 4.0f - (kCentreX + 0.5f);
      float dy = y + (sy + 0.5f) / 4.0f - (kCentreY + 0.5f);
      float distance = std::sqrt(dx * dx + dy * dy);
      if (distance <= kOuterRadius && distance >= kOuterRadius - kRingWidth) ++inside;
    }
  }
  return inside / 16.0f;
}

// The number's coverage in a 32 x 32 cell, centred in the ring.
std::vector<float> NumberCoverage(int number) {
  std::vector<std::uint32_t> pixels(kCell * kCell, 0);
  font::ArgbSurface surface{pixels.data(), kCell, kCell, kCell};
  std::string digits = std::to_string(number);
  int height = digits.size() == 1 ? 18 : 14;
  font::FaceChain faces = font::OpenFaceChain("Arial", height, true, false);
  std::vector<float> coverage(kCell * kCell, 0.0f);
  if (!faces.primary) return coverage;
  std::u32string text(digits.begin(), digits.end());
  // Lay out once to find the inked box, then draw so that the ink is centred on the ring.
  font::TextLayout layout = font::LayoutText(faces, text, {0, 0, kCell, kCell}, 0);
  int inkCentreX2 = layout.ink.left + layout.ink.right;
  int inkCentreY2 = layout.ink.top + layout.ink.bottom;
  int offsetX = static_cast<int>(std::lround(kCentreX + 0.5f - inkCentreX2 / 2.0f));
  int offsetY = static_cast<int>(std::lround(kCentreY + 0.5f - inkCentreY2 / 2.0f));
  font::DrawLayout(layout, 0xFFFFFFFF, {}, surface, offsetX, offsetY);
  for (int i = 0; i < kCell * kCell; ++i) coverage[i] = (pixels[i] >> 24) / 255.0f;
  return coverage;
}

bool MakeSpecialGlyphs(const AssetOutput& out) {
  std::vector<std::uint8_t> values(kSide * kSide, 0);
  for (int number = 1; number <= 16; ++number) {
    int index = number - 1;
    int cellX = (index % 4) * kCell;
    int cellY = (index / 4) * kCell;
    std::vector<float> digits = NumberCoverage(number);
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        float coverage = std::max(RingCoverage(x, y), digits[y * kCell + x]);
        values[(cellY + y) * kSide + cellX + x] =
            static_cast<std::uint8_t>(std::lround(std::clamp(coverage, 0.0f, 1.0f) * 15.0f));
      }
    }
  }
  auto file = SpecialGlyphs::Encode(
      std::span<const std::uint8_t, kSide * kSide>(values.data(), values.size()));
  return AssetOutput::Write(out.systemTree, "textbox\\circled_numbers.bmp",
                            std::vector<std::uint8_t>(file.begin(), file.end()));
}

}  // namespace
ADVRUN_DEMO_GENERATOR("special_glyphs", MakeSpecialGlyphs);
}  // namespace advrun::demo
