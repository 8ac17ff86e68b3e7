/*
 * Draws translucent rounded rectangles from sprites: one textured corner sprite for the fill, one
 * for the border, and an untextured square stretched into strips. Init must run first, since it
 * sets up all three sprites from the system texture. The given rectangle is the inner area;
 * corners and strips extend kCorner pixels beyond it on every side. Every public draw turns the
 * renderer's depth test off for its pieces and back on afterwards.
 */
#include "graphics/rounded_box.h"

#include "graphics/graphics_context.h"

namespace advrun {
namespace {

constexpr float kTexture = 256.0f;
constexpr float kCorner = 8.0f;

// Texture coordinates assume a 256-pixel texture; a corner at px 64 maps to u 0.25 through
// 0.28125.
void SetupCorner(CSprite& sprite, int px, int py, const CTexture* texture) {
  sprite.Setup(0, 0, kCorner, kCorner, px / kTexture, py / kTexture, (px + kCorner) / kTexture,
               (py + kCorner) / kTexture, texture);
}

void DepthTest(GraphicsContext& context, bool enabled) {
  if (context.Renderer()) context.Renderer()->SetDepthTest(enabled);
}

}  // namespace

void CRoundedBoxes::Init(const CTexture* systex2) {
  SetupCorner(fillCorner, kFillCornerX, kFillCornerY, systex2);
  SetupCorner(borderCorner, kBorderCornerX, kBorderCornerY, systex2);
  square.Setup(0, 0, kCorner, kCorner, 0, 0, 1, 1, nullptr);
}

// The corner picture is the top-left one; the others are it turned by 90, 180 and 270 degrees.
void CRoundedBoxes::DrawCorners(GraphicsContext& context, CSprite& corner, float x, float y,
                                float w, float h) {
  // Corners sit outside the rectangle, touching it at each of its four corners.
  corner.Draw(context, x - kCorner, y - kCorner, kCorner, kCorner);
  corner.DrawRotated(context, x + w, y - kCorner, kCorner, kCorner, 90);
  corner.DrawRotated(context, x + w, y + h, kCorner, kCorner, 180);
  corner.DrawRotated(context, x - kCorner, y + h, kCorner, kCorner, 270);
}

void CRoundedBoxes::DrawFill(GraphicsContext& context, float x, float y, float w, float h,
                             std::uint32_t color, int alpha) {
  fillCorner.SetColor(color);
  fillCorner.SetAlpha(alpha);
  DrawCorners(context, fillCorner, x, y, w, h);
  square.SetColor(color);
  square.SetAlpha(alpha);
  // Left strip, a centre column covering the top and bottom margins, then the right strip, so the
  // corners are the only pieces left uncovered.
  square.Draw(context, x - kCorner, y, kCorner, h);
  square.Draw(context, x, y - kCorner, w, h + 2 * kCorner);
  square.Draw(context, x + w, y, kCorner, h);
}

void CRoundedBoxes::DrawBox(GraphicsContext& context, float x, float y, float w, float h,
                            std::uint32_t color, int alpha) {
  DepthTest(context, false);
  DrawFill(context, x, y, w, h, color, alpha);
  DepthTest(context, true);
}

void CRoundedBoxes::DrawPanel(GraphicsContext& context, float x, float y, float w, float h,
                              std::uint32_t color) {
  DrawBox(context, x, y, w, h, color, 192);
}

void CRoundedBoxes::DrawFramedBox(GraphicsContext& context, float x, float y, float w, float h,
                                  std::uint32_t fill, std::uint32_t border) {
  DepthTest(context, false);
  DrawFill(context, x, y, w, h, fill, 192);
  borderCorner.SetColor(border);
  borderCorner.SetAlpha(192);
  DrawCorners(context, borderCorner, x, y, w, h);
  square.SetColor(border);
  square.SetAlpha(192);
  // The border lines are 3 pixels thick along the outer edge of the 8-pixel margin, so top and
  // left start at −kCorner and bottom and right at +5.
  square.Draw(context, x, y - kCorner, w, 3);
  square.Draw(context, x, y + h + 5, w, 3);
  square.Draw(context, x - kCorner, y, 3, h);
  square.Draw(context, x + w + 5, y, 3, h);
  DepthTest(context, true);
}

}  // namespace advrun
