#pragma once
// Captions for the demo's screen pictures: text laid out with the machine's Japanese gothic face
// and composited onto a canvas, with an optional soft shadow for text over pictures.
#include <string>

#include "canvas.h"

namespace advrun::demo {

struct CaptionStyle {
  int size = 20;
  Rgba color{255, 255, 255, 255};
  bool bold = true;
  // Drawn once below-right of the text in this colour when its alpha is not 0.
  Rgba shadow{0, 0, 0, 0};
  int shadowOffset = 2;
  // 0 left, 1 centred, 2 right (vertically always centred).
  int align = 1;
};

// Draws `text` in the rectangle. False when no font could be opened (the canvas is unchanged).
bool DrawCaption(Canvas& canvas, const std::u32string& text, int x, int y, int w, int h,
                 const CaptionStyle& style);

}  // namespace advrun::demo
