#pragma once
// Two full-screen pictures of a system screen (the load and the save face) cut into 16x16 tiles
// that share one row of 256x256 textures: 2 x 50 x 38 = 3800 tiles, 256 to a texture, 15
// textures. A tile is found by one running counter over both pictures, so the second picture
// starts in the texture the first one ends in. Drawing a picture draws its 50 x 38 tile sprites.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class TileSheetPair {
 public:
  static constexpr int kTile = 16;
  static constexpr int kColumns = 50;
  static constexpr int kRows = 38;  // the last row shows only 8 picture rows (600 = 37 x 16 + 8)
  static constexpr int kTilesPerTexture = 256;
  static constexpr int kTextureCount = (2 * kColumns * kRows + kTilesPerTexture - 1) / kTilesPerTexture;

  // Loads both 800x600 PNG pictures from the package. A missing or damaged picture is logged by
  // the decoder and shows black; false only when a texture cannot be made.
  bool Load(GraphicsContext& context, const CPackFile& package, std::string_view first,
            std::string_view second);
  void Release();
  // Draws picture 0 (`first`) or 1 (`second`).
  void Draw(GraphicsContext& context, int picture);

 private:
  std::array<CTexture, kTextureCount> textures_;
  std::array<std::vector<CSprite>, 2> sprites_;
};

}  // namespace advrun
