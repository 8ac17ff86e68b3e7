#pragma once
// Lays out and draws a text into a rectangle the way the game's screens expect of a Windows text
// drawing call: left/centre/right alignment, top/vertical centre/bottom placement, one line or
// line breaks at line feeds with optional word wrap, clipping to the rectangle unless told not to.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/font/font_face.h"
#include "platform/font/font_types.h"

namespace advrun::font {

struct PlacedGlyph {
  char32_t codePoint = 0;
  FontFace* face = nullptr;  // the face that has the glyph (the requested one or its fallback)
  int penX = 0;              // pen position on the baseline
  int baselineY = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  int lineCount = 0;
  // Where the lines sit (pen boxes: widths by advance, one line height per line).
  Rect extent;
  // The pixels glyphs actually cover (empty rect when nothing is inked).
  Rect ink;
};

// A face with the fallback used for characters it lacks.
struct FaceChain {
  std::shared_ptr<FontFace> primary;
  std::shared_ptr<FontFace> fallback;  // may be null
};

// Opens the faces for a request through the process-wide FontLibrary; primary null when no font.
FaceChain OpenFaceChain(std::string_view familyUtf8, int height, bool bold, bool italic);

// Lays out `text` in `rect` with the given format flags (TextFormat values).
TextLayout LayoutText(const FaceChain& faces, std::u32string_view text, const Rect& rect,
                      unsigned format);

// Draws a laid-out text into `target`, shifted by (offsetX, offsetY), in colour `argb` (its alpha
// scales the glyph coverage), blending over what is there. Pixels outside `clip` (in layout
// coordinates) are left alone unless `clip` is empty; pixels outside the surface always are.
void DrawLayout(const TextLayout& layout, std::uint32_t argb, const Rect& clip,
                ArgbSurface& target, int offsetX = 0, int offsetY = 0);

// Convenience: lay out and draw in one go, clipping to `rect` unless kTextNoClip is given.
// Returns the height of the drawn text, as the Windows call does.
int DrawTextToSurface(const FaceChain& faces, std::u32string_view text, const Rect& rect,
                      unsigned format, std::uint32_t argb, ArgbSurface& target);

}  // namespace advrun::font
