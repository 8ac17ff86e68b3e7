#pragma once
// A short Shift-JIS text shown as glyph sprites (the choices of the story): every character is
// rasterised once, when the text changes, into a 32 x 32 cell of a 256 x 256 ARGB4444 texture
// with its coverage in the alpha nibble, and the label draws the cells 28 pixels apart.
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/glyph_label_raster.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class GraphicsContext;
class SpecialGlyphs;

class CGlyphLabel {
 public:
  static constexpr int kCells = 64;
  static constexpr int kCellsPerRow = 8;
  static constexpr int kPageSide = 256;
  static constexpr int kAdvance = 28;
  static constexpr std::uint16_t kDefaultGlyphColor = 0x0FFF;  // white, alpha 0

  // Opens the label's font ("ＭＳ ゴシック", height 24, weight 500).
  CGlyphLabel();
  CGlyphLabel(const CGlyphLabel&) = delete;
  CGlyphLabel& operator=(const CGlyphLabel&) = delete;

  // Sprites, texture, buffers; once per label after the renderer exists. False when the texture
  // cannot be made.
  bool Init(GraphicsContext& context);
  // Keeps the text when it has fewer than 64 characters (0); otherwise -1 and the label draws
  // nothing until the next accepted text.
  int SetText(std::string_view text);
  // Rasterises the stored text into the texture.
  void Render();
  void SetPosition(float px, float py) {
    x = px;
    y = py;
  }
  void SetGlyphColor(std::uint16_t color) { glyphColor = color; }
  void SetAlpha(int value) { alpha = value; }
  void SetColor(std::uint32_t color) { drawColor = color & 0xFFFFFF; }
  int GetWidth() const { return charCount * kAdvance; }
  // One sprite per character at (x + 28 i, y), 32 x 32, in the label's alpha and colour.
  void Draw(GraphicsContext& context);
  // The game's glyph rule with this label's font and special glyphs (see glyph_label_raster.h).
  bool RasterGlyph(std::uint16_t* cell, std::string_view character, int xOffset, int yOffset);
  // The circled numbers come from this bitmap while it is set (the text window's, usually).
  void SetSpecialGlyphs(const SpecialGlyphs* glyphs) { specialGlyphs = glyphs; }
  // Releases the texture (before the renderer goes).
  void Release();

  const CTexture& Texture() const { return texture; }
  const std::string& Text() const { return text; }
  int CharCount() const { return charCount; }

  CSprite sprites[kCells];
  CTexture texture;
  CImage16 cell;
  CImage16 page;
  std::string text;
  int charCount = 0;
  int cellColumn = 0;
  int cellRow = 0;
  std::uint16_t glyphColor = kDefaultGlyphColor;
  GlyphFace face;
  float x = 0;
  float y = 0;
  int alpha = 255;
  std::uint32_t drawColor = 0;
  const SpecialGlyphs* specialGlyphs = nullptr;

 private:
  void StoreCell(int column, int row);
};

}  // namespace advrun
