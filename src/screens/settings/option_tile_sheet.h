#pragma once
// The settings screen's full-screen picture (CONFIG\OPTION.png) cut into 16 x 16 tiles on 256 x 256
// textures of its own, 256 tiles to a texture, drawn as 50 x 38 tile sprites. A missing or damaged
// picture is logged and shows black.
#include <array>
#include <string_view>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class OptionTileSheet {
 public:
  static constexpr int kTile = 16;
  static constexpr int kColumns = 50;
  static constexpr int kRows = 38;  // the last row shows 8 picture rows (600 = 37 x 16 + 8)
  static constexpr int kTilesPerTexture = 256;
  static constexpr int kTextureCount = (kColumns * kRows + kTilesPerTexture - 1) / kTilesPerTexture;

  // False only when a texture cannot be made.
  bool Load(GraphicsContext& context, const CPackFile& package, std::string_view name);
  void Release();
  void Draw(GraphicsContext& context);

 private:
  std::array<CTexture, kTextureCount> textures_;
  std::vector<CSprite> sprites_;
};

}  // namespace advrun
