#pragma once
// The game's rule for putting one Shift-JIS character into a 16-bit A4R4G4B4 glyph cell, shared
// by the glyph labels (choices) and the text window: the coverage of the glyph becomes the alpha
// nibble on top of a base colour, the full-width space stays empty, and the circled numbers come
// from the hand-drawn special-glyph bitmap when one is loaded.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace advrun {

namespace font {
class FontFace;
}
class SpecialGlyphs;

inline constexpr int kGlyphCellSide = 32;

// The face glyphs are rasterised with: by default the Japanese gothic face at height 24, weight
// 500, as the game creates it for its labels and its text window.
class GlyphFace {
 public:
  GlyphFace();
  ~GlyphFace();
  // Opens the face (name in CP932). Weights of 600 and more are drawn bold. False when no font
  // can be found at all; glyphs then stay empty.
  bool Create(std::string_view faceNameCp932, int height = 24, int weight = 500);
  bool CreateDefault() { return Create(DefaultFaceName()); }
  void Release();
  bool IsValid() const { return face_ != nullptr; }
  // Pixels from the top of a line to the baseline.
  int Ascent() const;
  font::FontFace* Face() const { return face_.get(); }

  // "ＭＳ ゴシック" in CP932.
  static const std::string& DefaultFaceName();

 private:
  std::shared_ptr<font::FontFace> face_;
};

// A 16-bit pixel buffer a glyph is written into (usually one 32 x 32 cell).
struct GlyphCellBuffer {
  std::uint16_t* pixels = nullptr;
  int width = kGlyphCellSide;
  int height = kGlyphCellSide;
};

// The character code the glyph rule uses: a first byte below 32 or above 125 makes a double-byte
// code (first x 256 + second, the second byte 0 when absent), anything else the single byte.
std::uint16_t GlyphCharacterCode(std::string_view character);

// Writes the glyph of `character` (1 or 2 CP932 bytes) into `cell` at (xOffset, yOffset):
// - the full-width space (0x8140) draws nothing;
// - 0x8740-0x874F with a loaded `special` bitmap: every non-zero 4-bit value v of the number's
//   cell becomes glyphColor + v x 0x1000 (`*wasSpecial` set);
// - otherwise each non-zero coverage level g (0-16) of the font glyph becomes
//   glyphColor + min(g, 15) x 0x1000 at column xOffset + origin x + k and row
//   yOffset + ascent - origin y + j (kept to 16 bits).
// Pixels outside the buffer are skipped. Returns false only when the font has no glyph for it.
bool RasterGlyph(const GlyphCellBuffer& cell, std::string_view character, int xOffset, int yOffset,
                 std::uint16_t glyphColor, const GlyphFace& face, const SpecialGlyphs* special,
                 bool* wasSpecial = nullptr);

}  // namespace advrun
