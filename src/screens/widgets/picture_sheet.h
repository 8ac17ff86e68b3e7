#pragma once
// A 256x256 interface picture (SYSTEM\menu.png, SYSTEM\dialog_base1.png) in one texture, from
// which the screens draw pieces: a source rectangle of the sheet at a place of the frame, with a
// colour, an alpha, a blend mode, stretched or turned about its centre.
#include <cstdint>
#include <string_view>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"
#include "platform/core/geometry/rect.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

struct SheetPiece {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

class PictureSheet {
 public:
  static constexpr int kSide = 256;

  // Reads `name` from the package into the sheet. A missing or damaged picture is logged by the
  // decoder and leaves the sheet as it was (empty at first: nothing is drawn from it); a picture of
  // another size is cut or padded to 256x256.
  bool Load(GraphicsContext& graphics, const CPackFile& package, std::string_view name);
  void Release();
  bool IsLoaded() const { return loaded_; }

  // The piece at (x, y), at its own size or stretched to w x h.
  void Draw(GraphicsContext& graphics, const SheetPiece& piece, float x, float y,
            std::uint32_t rgb = 0xFFFFFF, int alpha = 255, int blend = 0);
  void DrawStretched(GraphicsContext& graphics, const SheetPiece& piece, float x, float y, float w,
                     float h, std::uint32_t rgb, int alpha, int blend);
  // The piece at (x, y) turned clockwise by `degrees` about its centre.
  void DrawRotated(GraphicsContext& graphics, const SheetPiece& piece, float x, float y,
                   float degrees, int alpha, std::uint32_t rgb = 0xFFFFFF);

 private:
  void Prepare(const SheetPiece& piece, std::uint32_t rgb, int alpha, int blend);

  CTexture texture_;
  CSprite sprite_;
  bool loaded_ = false;
};

}  // namespace advrun
