/*
 * Holds one square picture sheet in a kSide by kSide texture and draws rectangular pieces of it
 * through one shared sprite. A successful Load is needed before any draw does anything. Every draw
 * reconfigures the sprite through Prepare, so pieces of different sizes and colours can follow one
 * another.
 */
#include "screens/widgets/picture_sheet.h"

#include <algorithm>

#include "graphics/graphics_context.h"

namespace advrun {

bool PictureSheet::Load(GraphicsContext& graphics, const CPackFile& package,
                        std::string_view name) {
  // The texture is created once and reused when another sheet is loaded into it.
  if (!texture_.IsValid() &&
      !texture_.Create(graphics, kSide, kSide, render::TextureFormat::kArgb8888)) {
    return false;
  }
  CImage picture;
  if (picture.LoadPngFromPackage(name, package) != 0) return false;
  if (picture.width == kSide && picture.height == kSide) {
    loaded_ = texture_.Upload(picture.GetPixels()) == 0;
    return loaded_;
  }
  // A sheet of another size is copied into a kSide square, clipped at its top-left corner, so the
  // upload reads a full square of pixels.
  CImage fitted;
  if (!fitted.Create(kSide, kSide)) return false;
  fitted.Blit(picture, 0, 0, std::min(picture.width, kSide), std::min(picture.height, kSide), 0, 0);
  loaded_ = texture_.Upload(fitted.GetPixels()) == 0;
  return loaded_;
}

void PictureSheet::Release() {
  texture_.Release();
  loaded_ = false;
}

void PictureSheet::Prepare(const SheetPiece& piece, std::uint32_t rgb, int alpha, int blend) {
  constexpr float kScale = 1.0f / kSide;
  // Texture coordinates are the piece's pixel rectangle divided by kSide, so a piece starting at
  // kSide/2 starts at u 0.5.
  sprite_.Setup(0, 0, static_cast<float>(piece.w), static_cast<float>(piece.h), piece.x * kScale,
                piece.y * kScale, (piece.x + piece.w) * kScale, (piece.y + piece.h) * kScale,
                &texture_);
  sprite_.SetColor(rgb);
  sprite_.SetAlpha(alpha);
  sprite_.SetBlendMode(blend);
}

void PictureSheet::Draw(GraphicsContext& graphics, const SheetPiece& piece, float x, float y,
                        std::uint32_t rgb, int alpha, int blend) {
  DrawStretched(graphics, piece, x, y, static_cast<float>(piece.w), static_cast<float>(piece.h),
                rgb, alpha, blend);
}

void PictureSheet::DrawStretched(GraphicsContext& graphics, const SheetPiece& piece, float x,
                                 float y, float w, float h, std::uint32_t rgb, int alpha,
                                 int blend) {
  if (!loaded_) return;
  Prepare(piece, rgb, alpha, blend);
  sprite_.Draw(graphics, x, y, w, h);
}

void PictureSheet::DrawRotated(GraphicsContext& graphics, const SheetPiece& piece, float x, float y,
                               float degrees, int alpha, std::uint32_t rgb) {
  if (!loaded_) return;
  // Rotated pieces always use blend mode 0, and their alpha argument comes before the colour.
  Prepare(piece, rgb, alpha, 0);
  sprite_.DrawRotated(graphics, x, y, static_cast<float>(piece.w), static_cast<float>(piece.h),
                      degrees);
}

}  // namespace advrun
