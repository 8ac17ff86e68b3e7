/*
 * Cuts two 800x600 pictures into kTile-sized tiles, packed one after another into the shared
 * textures_, with one sprite per tile placed at its screen position. Load must run before Draw,
 * which replays one picture's sprites. Release frees the textures and empties both sprite lists.
 */
#include "screens/save_load/tile_sheet_pair.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/base/log.h"
#include "graphics/image.h"

namespace advrun {

bool TileSheetPair::Load(GraphicsContext& context, const CPackFile& package,
                         std::string_view first, std::string_view second) {
  for (CTexture& texture : textures_) {
    if (!texture.Create(context, kTilesPerTexture, kTilesPerTexture,
                        render::TextureFormat::kArgb8888)) {
      return false;
    }
  }
  constexpr int kCanvasSide = 256;
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(kCanvasSide) * kCanvasSide, 0);
  // The counter carries on across both pictures, so the second picture's tiles continue in the
  // texture where the first picture's ended.
  int counter = 0;
  const std::string_view names[2] = {first, second};
  for (int picture = 0; picture < 2; ++picture) {
    CImage image;
    image.Create(800, 600);
    // A picture that loads at another size is recreated at 800x600, so the copies below never read
    // past its pixels.
    if (image.LoadPngFromPackage(names[picture], package) == 0 &&
        (image.width != 800 || image.height != 600)) {
      LogLine(kLogError, std::string(names[picture]) + " is not an 800x600 picture; not shown");
      image.Create(800, 600);
    }
    const std::uint32_t* pixels = image.GetPixels();
    std::vector<CSprite>& sprites = sprites_[static_cast<std::size_t>(picture)];
    sprites.assign(static_cast<std::size_t>(kColumns) * kRows, CSprite{});
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c, ++counter) {
        // Tile f sits at column f%16 and row f/16 of its texture. For example, f=37 lands at
        // column 5, row 2, so u=0.3125 and v=0.125.
        const int f = counter % kTilesPerTexture;
        const int t = counter / kTilesPerTexture;
        const int rows = std::min(kTile, 600 - r * kTile);
        for (int y = 0; y < rows; ++y) {
          const std::uint32_t* from = pixels + static_cast<std::size_t>(r * kTile + y) * 800 + c * kTile;
          std::uint32_t* to = canvas.data() +
                              static_cast<std::size_t>((f / 16) * kTile + y) * kCanvasSide +
                              (f % 16) * kTile;
          std::copy(from, from + kTile, to);
        }
        CSprite& sprite = sprites[static_cast<std::size_t>(r * kColumns + c)];
        const float u = static_cast<float>(f % 16) / 16.0f;
        const float v = static_cast<float>(f / 16) / 16.0f;
        sprite.Setup(static_cast<float>(c * kTile), static_cast<float>(r * kTile), kTile, kTile, u,
                     v, u + 1.0f / 16, v + 1.0f / 16, &textures_[static_cast<std::size_t>(t)]);
        // A full texture is uploaded and the canvas is cleared before the next tile is placed.
        if (f == kTilesPerTexture - 1) {
          textures_[static_cast<std::size_t>(t)].Upload(canvas.data());
          std::fill(canvas.begin(), canvas.end(), 0u);
        }
      }
    }
  }
  // The last texture is only partly filled.
  textures_[static_cast<std::size_t>(kTextureCount - 1)].Upload(canvas.data());
  return true;
}

void TileSheetPair::Release() {
  for (CTexture& texture : textures_) texture.Release();
  for (auto& sprites : sprites_) sprites.clear();
}

void TileSheetPair::Draw(GraphicsContext& context, int picture) {
  // picture & 1 keeps the index to 0 or 1.
  for (CSprite& sprite : sprites_[static_cast<std::size_t>(picture & 1)]) {
    sprite.Draw(context, sprite.x, sprite.y, sprite.w, sprite.h);
  }
}

}  // namespace advrun
