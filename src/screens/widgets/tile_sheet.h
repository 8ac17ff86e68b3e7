#pragma once
// TileSheet: pictures of one size cut into 16x16 tiles that fill a row of 256x256 textures (256
// tiles each) by one running counter, so a picture may start in the texture the one before it ends
// in. The galleries keep their full-screen backdrops and their 160x120 thumbnails this way. A
// picture is drawn as its tiles, each one quad; a picture that could not be read stays blank.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class TileSheet {
 public:
  static constexpr int kTile = 16;
  static constexpr int kTilesPerTexture = 256;

  struct Source {
    const CPackFile* package = nullptr;
    std::string name;
  };

  TileSheet() = default;
  TileSheet(const TileSheet&) = delete;
  TileSheet& operator=(const TileSheet&) = delete;

  // Cuts every source (each `width` x `height`; a picture of another size is logged and left
  // blank). Textures are made on the first load and kept for later loads of the same shape.
  // `owner` names the caller in the log line of a texture that cannot be made; its tiles stay
  // blank. False when a texture could not be made.
  bool Load(GraphicsContext& context, const std::vector<Source>& sources, int width, int height,
            std::string_view owner);
  void Release();

  int PictureCount() const { return static_cast<int>(pictures_.size()); }
  // Draws picture `index` with its top-left corner at (x, y); nothing for an index out of range.
  void Draw(GraphicsContext& context, int index, float x, float y, int alpha = 255);

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<CTexture> textures_;
  std::vector<std::vector<CSprite>> pictures_;
};

}  // namespace advrun
