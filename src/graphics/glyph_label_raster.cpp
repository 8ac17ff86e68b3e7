/*
 * Rasterises one Shift-JIS character into a 16-bit cell by adding coverage into the alpha nibble
 * of the glyph colour. GlyphCharacterCode turns the character's bytes into a code. A loaded
 * special-glyph bitmap takes precedence for its codes; other codes go through the font face as a
 * gray glyph. Pixels are clipped to the cell, and zero coverage leaves the existing fill
 * untouched.
 */
#include "graphics/glyph_label_raster.h"

#include <algorithm>

#include "graphics/special_glyphs.h"
#include "platform/core/text/encoding.h"
#include "platform/font/font_library.h"
#include "platform/font/unicode.h"

namespace advrun {
namespace {

// This code is the pair 0x81 0x40; it succeeds without drawing anything.
constexpr std::uint16_t kFullWidthSpace = 0x8140;
// Any weight from this value up asks for a bold face; the label's 500 stays regular.
constexpr int kBoldWeight = 600;

void PutPixel(const GlyphCellBuffer& cell, int x, int y, std::uint16_t value) {
  if (x < 0 || y < 0 || x >= cell.width || y >= cell.height) return;
  cell.pixels[static_cast<ptrdiff_t>(y) * cell.width + x] = value;
}

}  // namespace

GlyphFace::GlyphFace() = default;
GlyphFace::~GlyphFace() = default;

const std::string& GlyphFace::DefaultFaceName() {
  static const std::string kName = Sjis("ＭＳ ゴシック");
  return kName;
}

bool GlyphFace::Create(std::string_view faceNameCp932, int height, int weight) {
  font::FaceRequest request{Cp932ToUtf8(faceNameCp932), height, weight >= kBoldWeight, false};
  face_ = font::FontLibrary::Instance().Open(request);
  return face_ != nullptr;
}

void GlyphFace::Release() { face_.reset(); }

int GlyphFace::Ascent() const { return face_ ? face_->Metrics().ascent : 0; }

std::uint16_t GlyphCharacterCode(std::string_view character) {
  if (character.empty()) return 0;
  auto first = static_cast<unsigned char>(character[0]);
  // Bytes 32 to 125 stand alone. Any other first byte is joined with the next one: "A" gives 0x41,
  // and 0x81 0x40 gives 0x8140. A lone lead byte pairs with 0.
  if (first < 32 || first > 125) {
    auto second = character.size() > 1 ? static_cast<unsigned char>(character[1]) : 0;
    return static_cast<std::uint16_t>(first << 8 | second);
  }
  return first;
}

bool RasterGlyph(const GlyphCellBuffer& cell, std::string_view character, int xOffset, int yOffset,
                 std::uint16_t glyphColor, const GlyphFace& face, const SpecialGlyphs* special,
                 bool* wasSpecial) {
  if (wasSpecial) *wasSpecial = false;
  if (!cell.pixels) return false;
  std::uint16_t code = GlyphCharacterCode(character);
  if (code == kFullWidthSpace) return true;

  if (special && special->IsLoaded() && SpecialGlyphs::IsSpecialCode(code)) {
    for (int y = 0; y < SpecialGlyphs::kCellSide; ++y) {
      for (int x = 0; x < SpecialGlyphs::kCellSide; ++x) {
        int value = special->CellPixel(code, x, y);
        if (value == 0) continue;
        // Coverage is added into the top nibble, which assumes glyphColor's alpha nibble is 0:
        // with 0x0FFF, a value of 15 gives 0xFFFF.
        PutPixel(cell, xOffset + x, yOffset + y,
                 static_cast<std::uint16_t>(glyphColor + value * 0x1000));
      }
    }
    if (wasSpecial) *wasSpecial = true;
    return true;
  }

  if (!face.IsValid()) return false;
  char32_t codePoint = font::Cp932CodeToCodePoint(code);
  if (codePoint == 0) return false;
  font::GlyphBitmap glyph;
  if (!face.Face()->RasterGray17(codePoint, &glyph)) return false;
  // Places the glyph's baseline at the face's ascent below yOffset. For example, ascent 21 and
  // originY 18 put the glyph's top row at yOffset + 3.
  int top = yOffset + face.Ascent() - glyph.originY;
  int left = xOffset + glyph.originX;
  for (int j = 0; j < glyph.blackBoxY; ++j) {
    for (int k = 0; k < glyph.blackBoxX; ++k) {
      int level = glyph.Level(k, j);
      if (level == 0) continue;
      PutPixel(cell, left + k, top + j,
               static_cast<std::uint16_t>(glyphColor + std::min(level, 15) * 0x1000));
    }
  }
  return true;
}

}  // namespace advrun
