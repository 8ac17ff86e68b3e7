/*
 * Copies an 800 x 600 picture into 16 x 16 slots on eight 256 x 256 textures, in row-major tile
 * order, and gives each tile a sprite at its place on screen.
 */
#include "screens/settings/option_tile_sheet.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/base/log.h"
#include "graphics/image.h"

namespace advrun {

bool OptionTileSheet::Load(GraphicsContext& context, const CPackFile& package,
                           std::string_view name) {
  // Every texture is made before the picture is read; the first failure returns at once.
  for (CTexture& texture : textures_) {
    if (!texture.Create(context, kTilesPerTexture, kTilesPerTexture,
                        render::TextureFormat::kArgb8888)) {
      return false;
    }
  }
  CImage image;
  image.Create(800, 600);
  if (image.LoadPngFromPackage(name, package) == 0 && (image.width != 800 || image.height != 600)) {
    LogLine(kLogError, std::string(name) + " is not an 800x600 picture; not shown");
    image.Create(800, 600);
  }
  const std::uint32_t* pixels = image.GetPixels();
  constexpr int kSide = kTilesPerTexture;
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(kSide) * kSide, 0);
  sprites_.assign(static_cast<std::size_t>(kColumns) * kRows, CSprite{});
  for (int tile = 0; tile < kColumns * kRows; ++tile) {
    const int r = tile / kColumns, c = tile % kColumns;
    // f is the tile's slot in the texture's 16 x 16 grid and t is its texture. Tile 300 is row 6,
    // column 0, texture 1, slot 44 (grid row 2, column 12), so u = 0.75 and v = 0.125.
    const int f = tile % kTilesPerTexture, t = tile / kTilesPerTexture;
    // The last tile row copies only 600 - 37 x 16 = 8 picture rows.
    const int rows = std::min(kTile, 600 - r * kTile);
    for (int y = 0; y < rows; ++y) {
      const std::uint32_t* from =
          pixels + static_cast<std::size_t>(r * kTile + y) * 800 + c * kTile;
      std::uint32_t* to =
          canvas.data() + static_cast<std::size_t>((f / 16) * kTile + y) * kSide + (f % 16) * kTile;
      std::copy(from, from + kTile, to);
    }
    const float u = static_cast<float>(f % 16) / 16.0f;
    const float v = static_cast<float>(f / 16) / 16.0f;
    sprites_[static_cast<std::size_t>(tile)].Setup(
        static_cast<float>(c * kTile), static_cast<float>(r * kTile), kTile, kTile, u, v,
        u + 1.0f / 16, v + 1.0f / 16, &textures_[static_cast<std::size_t>(t)]);
    // A texture is uploaded once its 256th slot is filled or at tile 1899, whose texture holds 108
    // tiles. Clearing the canvas afterwards keeps earlier pixels out of unused slots.
    const bool lastOfTexture = f == kTilesPerTexture - 1 || tile == kColumns * kRows - 1;
    if (lastOfTexture) {
      textures_[static_cast<std::size_t>(t)].Upload(canvas.data());
      std::fill(canvas.begin(), canvas.end(), 0u);
    }
  }
  return true;
}

void OptionTileSheet::Release() {
  for (CTexture& texture : textures_) texture.Release();
  sprites_.clear();
}

void OptionTileSheet::Draw(GraphicsContext& context) {
  for (CSprite& sprite : sprites_) sprite.Draw(context, sprite.x, sprite.y, sprite.w, sprite.h);
}

}  // namespace advrun
