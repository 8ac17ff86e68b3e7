/*
 * DrawCaption renders the text in opaque white into a zeroed offscreen ARGB buffer the size of the
 * target rectangle, then Composite reads each buffer pixel's alpha as coverage and blends the
 * style colour onto the canvas. The shadow pass runs first, so the main text lands on top of it.
 */
#include "caption.h"

#include <vector>

#include "platform/font/text_layout.h"

namespace advrun::demo {
namespace {

void Composite(Canvas& canvas, const std::vector<std::uint32_t>& coverage, int x, int y, int w,
               int h, Rgba color) {
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      // The top byte of the white render is glyph coverage, so 0xFF gives full blending and 0x80
      // gives about half.
      const float c = (coverage[static_cast<size_t>(py) * w + px] >> 24) / 255.0f;
      if (c > 0) canvas.Blend(x + px, y + py, color, c);
    }
  }
}

}  // namespace

bool DrawCaption(Canvas& canvas, const std::u32string& text, int x, int y, int w, int h,
                 const CaptionStyle& style) {
  font::FaceChain faces = font::OpenFaceChain("IPAPGothic", style.size, style.bold, false);
  // Returning before any drawing leaves the canvas untouched.
  if (!faces.primary) return false;
  // Zero-filled, so pixels no glyph reaches have coverage 0 and are skipped.
  std::vector<std::uint32_t> pixels(static_cast<size_t>(w) * h, 0);
  font::ArgbSurface surface{pixels.data(), w, h, w};
  const unsigned horizontal = style.align == 0   ? font::kTextLeft
                              : style.align == 2 ? font::kTextRight
                                                 : font::kTextCenter;
  font::DrawTextToSurface(faces, text, {0, 0, w, h},
                          horizontal | font::kTextVCenter | font::kTextSingleLine, 0xFFFFFFFF,
                          surface);
  if (style.shadow.a != 0) {
    Composite(canvas, pixels, x + style.shadowOffset, y + style.shadowOffset, w, h, style.shadow);
  }
  Composite(canvas, pixels, x, y, w, h, style.color);
  return true;
}

}  // namespace advrun::demo
