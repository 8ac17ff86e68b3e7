#pragma once
// The drawing resources every screen shares, made at the game's resource initialisation: three
// 8x8 untextured sprites (black, white, default colour) that screens move and stretch for fills and
// fades, the common decode buffer for interface pictures, and 22 textures of 256x256 ARGB8888, the
// first three holding SYSTEM\systex1.png .. systex3.png.
#include <array>
#include <string>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

struct SystemResources {
  static constexpr int kSystemTextureCount = 22;
  static constexpr int kSystemTextureSize = 256;
  static constexpr int kLoadedSystexCount = 3;

  // The three shared sprites at (0, 0), 8x8.
  void PrepareSharedSprites(GraphicsContext& graphics);
  // Creates the 22 textures and loads the systex pictures into the first three. A picture that
  // is missing or damaged leaves its texture empty (the loader logs why).
  void LoadSystemTextures(GraphicsContext& graphics, const CPackFile& systemPackage);
  // The entry of SYSTEM\systex<number>.png (1 .. kLoadedSystexCount).
  static std::string SystexEntry(int number);
  void Release();

  CSprite blackSprite;
  CSprite whiteSprite;
  CSprite plainSprite;
  CImage imageBuffer;
  std::array<CTexture, kSystemTextureCount> systemTextures;
};

}  // namespace advrun
