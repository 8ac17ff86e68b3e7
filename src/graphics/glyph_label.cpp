/*
 * Lays out the 64 character cells of the label's texture and fills them from the stored text.
 * Render rasterises each character into the cell buffer, copies it into the page and uploads that
 * cell's rectangle. Draw then places one sprite per character over those cells. Init must come
 * before Render or Draw, since it sets up the sprites, buffers and texture.
 */
#include "graphics/glyph_label.h"

#include <algorithm>

#include "graphics/graphics_context.h"
#include "graphics/sjis_text.h"

namespace advrun {
namespace {

// Matches kCells, since each accepted character gets its own sprite and cell.
constexpr int kMaxChars = 64;  // texts of this many characters or more are refused
constexpr unsigned char kFirstPrintable = 20;
constexpr char kSpace = ' ';

}  // namespace

// Opens the default face up front, so RasterGlyph has a font before Init runs.
CGlyphLabel::CGlyphLabel() { face.CreateDefault(); }

bool CGlyphLabel::Init(GraphicsContext& context) {
  constexpr float kStep = 1.0f / kCellsPerRow;
  // Cell k sits at column k % 8, row k / 8. For k = 10 that is column 2, row 1, with texture
  // coordinates (0.25, 0.125) to (0.375, 0.25).
  for (int k = 0; k < kCells; ++k) {
    int column = k % kCellsPerRow;
    int row = k / kCellsPerRow;
    sprites[k].Setup(0, 0, kGlyphCellSide, kGlyphCellSide, column * kStep, row * kStep,
                     (column + 1) * kStep, (row + 1) * kStep, &texture);
  }
  cell.Create(kGlyphCellSide, kGlyphCellSide);
  page.Create(kPageSide, kPageSide);
  glyphColor = kDefaultGlyphColor;
  // The page starts filled with the glyph colour, whose default alpha nibble is 0, so every cell
  // is transparent until a glyph is stored.
  page.Fill(glyphColor);
  if (!texture.Create(context, kPageSide, kPageSide, render::TextureFormat::kArgb4444)) {
    return false;
  }
  texture.Upload(page.GetPixels());
  return true;
}

int CGlyphLabel::SetText(std::string_view newText) {
  // At 63 characters the text is kept. At 64 the old text stays but charCount becomes -1, so the
  // loops in Render and Draw run zero times.
  charCount = CountChars(newText);
  if (charCount < kMaxChars) {
    text.assign(newText);
    return 0;
  }
  charCount = -1;
  return -1;
}

void CGlyphLabel::StoreCell(int column, int row) {
  const std::uint16_t* source = cell.GetPixels();
  std::uint16_t* dest = page.GetPixels();
  for (int j = 0; j < kGlyphCellSide; ++j) {
    // Copies one cell row into the page's CPU copy. For column 2, row 1, j = 0, that row starts at
    // 32 * 256 + 64 = 8256.
    std::copy_n(source + j * kGlyphCellSide, kGlyphCellSide,
                dest + (row * kGlyphCellSide + j) * kPageSide + column * kGlyphCellSide);
  }
  // Only this 32 x 32 rectangle is uploaded, not the whole page.
  texture.UploadRect(source, column * kGlyphCellSide, row * kGlyphCellSide, kGlyphCellSide,
                     kGlyphCellSide);
}

void CGlyphLabel::Render() {
  if (!cell.GetPixels() || !page.GetPixels()) return;
  cellColumn = 0;
  cellRow = 0;
  int rendered = 0;
  std::string character;
  // GetNthChar is called with 1-based indices, so i runs from 1 to charCount. Cell placement
  // restarts at 0 on every call.
  for (int i = 1; i <= charCount; ++i) {
    GetNthChar(character, text, i);
    // A control byte (or a character beyond reach, see GetNthChar) ends the label.
    if (character.empty() || static_cast<unsigned char>(character[0]) < kFirstPrintable) break;
    cell.Fill(glyphColor);
    if (character[0] != kSpace) RasterGlyph(cell.GetPixels(), character, 0, 0);
    StoreCell(cellColumn, cellRow);
    ++rendered;
    if (++cellColumn == kCellsPerRow) {
      cellColumn = 0;
      ++cellRow;
    }
  }
  // Cells that are drawn but were not rendered this time are cleared, so that a label cut short
  // never shows glyphs of its previous text.
  cell.Fill(glyphColor);
  // The std::max keeps a refused text (charCount -1) from clearing anything.
  for (int k = rendered; k < std::max(charCount, 0); ++k) {
    StoreCell(k % kCellsPerRow, k / kCellsPerRow);
  }
}

void CGlyphLabel::Draw(GraphicsContext& context) {
  for (int i = 0; i < charCount; ++i) {
    sprites[i].SetAlpha(alpha);
    sprites[i].SetColor(drawColor);
    // The 28-pixel advance is less than the 32-pixel cell, so neighbouring sprites overlap by 4
    // pixels.
    sprites[i].Draw(context, x + kAdvance * i, y, kGlyphCellSide, kGlyphCellSide);
  }
}

bool CGlyphLabel::RasterGlyph(std::uint16_t* cellPixels, std::string_view character, int xOffset,
                              int yOffset) {
  return advrun::RasterGlyph({cellPixels, kGlyphCellSide, kGlyphCellSide}, character, xOffset,
                             yOffset, glyphColor, face, specialGlyphs);
}

void CGlyphLabel::Release() {
  texture.Release();
  cell.Free();
  page.Free();
}

}  // namespace advrun
