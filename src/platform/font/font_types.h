#pragma once
// Plain data shared by the glyph rasteriser and the text layout: glyph bitmaps with coverage
// levels, face metrics and the text-format flags of the game's text drawing calls.
#include <cstdint>
#include <vector>

#include "platform/core/geometry/rect.h"

namespace advrun::font {

// One rasterised glyph in the shape the game's glyph code expects from a Windows glyph outline
// query: coverage rows padded to 4 bytes, the black box size, and the glyph origin (left bearing,
// and the top of the black box above the baseline).
struct GlyphBitmap {
  int blackBoxX = 0;  // width of the inked area in pixels
  int blackBoxY = 0;  // height of the inked area in pixels
  int pitch = 0;      // bytes per row: blackBoxX rounded up to a multiple of 4
  int originX = 0;    // pen position to the left edge of the black box
  int originY = 0;    // baseline to the top edge of the black box (up is positive)
  int advanceX = 0;   // pen advance in whole pixels
  // pitch x blackBoxY coverage values, 0 (empty) .. maxLevel (fully covered).
  std::vector<std::uint8_t> levels;
  int maxLevel = 16;

  bool Empty() const { return blackBoxX == 0 || blackBoxY == 0; }
  int Level(int column, int row) const { return levels[static_cast<size_t>(row * pitch + column)]; }
};

// Vertical metrics of a face at its pixel height (ascent + descent = the requested cell height).
struct FaceMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // line height used by text layout
};

// Text-format flags, with the values of the Windows DrawText family that the screens pass.
enum TextFormat : unsigned {
  kTextTop = 0x0,
  kTextLeft = 0x0,
  kTextCenter = 0x1,
  kTextRight = 0x2,
  kTextVCenter = 0x4,
  kTextBottom = 0x8,
  kTextWordBreak = 0x10,
  kTextSingleLine = 0x20,
  kTextExpandTabs = 0x40,
  kTextNoClip = 0x100,
  kTextCalcRect = 0x400,
};

// A rectangle in pixels; right and bottom are exclusive, as in Windows RECTs.

// A 32-bit ARGB pixel buffer (0xAARRGGBB per pixel) that text is drawn into.
struct ArgbSurface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels per row
};

}  // namespace advrun::font
