#pragma once
// The rounded boxes of the system screens (panels, option marks, explanation boxes), drawn with
// three shared 8 x 8 sprites: the filled corner and the border corner from SYSTEM\systex2.png,
// and an untextured square for the straight parts. Boxes are drawn over everything: the depth
// test is off while they draw and on again afterwards.
#include <cstdint>

#include "graphics/sprite.h"

namespace advrun {

class CTexture;
class GraphicsContext;

class CRoundedBoxes {
 public:
  // Where the corners sit in the 256 x 256 systex2 texture (pixels).
  static constexpr int kFillCornerX = 240, kFillCornerY = 224;
  static constexpr int kBorderCornerX = 224, kBorderCornerY = 224;

  // Prepares the three sprites on the systex2 texture.
  void Init(const CTexture* systex2);

  // A filled box covering (x - 8, y - 8)-(x + w + 8, y + h + 8) with rounded corners.
  void DrawBox(GraphicsContext& context, float x, float y, float w, float h, std::uint32_t color,
               int alpha);
  // DrawBox with alpha 192.
  void DrawPanel(GraphicsContext& context, float x, float y, float w, float h, std::uint32_t color);
  // A panel in `fill` with a 3-pixel border in `border`, both at alpha 192.
  void DrawFramedBox(GraphicsContext& context, float x, float y, float w, float h,
                     std::uint32_t fill, std::uint32_t border);

  CSprite fillCorner;
  CSprite borderCorner;
  CSprite square;

 private:
  void DrawCorners(GraphicsContext& context, CSprite& corner, float x, float y, float w, float h);
  void DrawFill(GraphicsContext& context, float x, float y, float w, float h, std::uint32_t color,
                int alpha);
};

}  // namespace advrun
