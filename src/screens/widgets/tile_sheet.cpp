/*
 * Cuts pictures of one size into 16x16 tiles, packs the tiles into shared 256x256 textures and
 * draws each picture back as one quad per tile. Load fills one CPU canvas the size of a texture in
 * tile-counter order and gives every tile a sprite that maps its place in the picture to its cell
 * on the canvas. The canvas is uploaded and cleared each time a texture's 256 cells are full, and
 * once more at the end for a partly filled last texture.
 */
#include "screens/widgets/tile_sheet.h"

#include <algorithm>
#include <cstdio>

#include "app/base/log.h"
#include "graphics/image.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

constexpr int kCanvasSide = 256;
// 256 / 16 = 16 tiles across and 16 down a texture, which makes the 256 cells of kTilesPerTexture.
constexpr int kTilesPerRow = kCanvasSide / TileSheet::kTile;

}  // namespace

bool TileSheet::Load(GraphicsContext& context, const std::vector<Source>& sources, int width,
                     int height, std::string_view owner) {
  // Rounds up so a partial edge is still covered: a 160x120 thumbnail gives 10 columns and 8 rows,
  // and the last row is only 8 pixels high.
  columns_ = (width + kTile - 1) / kTile;
  rows_ = (height + kTile - 1) / kTile;
  const int tilesPerPicture = columns_ * rows_;
  // Rounded up over all tiles of all pictures: three 640x480 pictures give 3 * 1200 = 3600 tiles,
  // which need 15 textures.
  const int textureCount = static_cast<int>(
      (sources.size() * static_cast<std::size_t>(tilesPerPicture) + kTilesPerTexture - 1) /
      kTilesPerTexture);
  bool allMade = true;
  // The textures are only rebuilt when the count changes. A reload of the same shape keeps its
  // valid textures and overwrites their pixels.
  if (static_cast<int>(textures_.size()) != textureCount) {
    Release();
    textures_ = std::vector<CTexture>(static_cast<std::size_t>(textureCount));
  }
  for (int t = 0; t < textureCount; ++t) {
    CTexture& texture = textures_[static_cast<std::size_t>(t)];
    if (texture.IsValid()) continue;
    if (!texture.Create(context, kCanvasSide, kCanvasSide, render::TextureFormat::kArgb8888)) {
      char buffer[128];
      std::snprintf(buffer, sizeof(buffer), Sjis("テクスチャーの作成に失敗しました。(tex_no=%d)").c_str(), t);
      LogAt(kLogError, buffer, owner, 0);
      allMade = false;
    }
  }

  // All zeros, so the unused cells of the last texture upload as transparent black.
  std::vector<std::uint32_t> canvas(static_cast<std::size_t>(kCanvasSide) * kCanvasSide, 0);
  pictures_.assign(sources.size(), {});
  // Runs across pictures and is never reset, so a picture can begin in the middle of a texture.
  int counter = 0;
  // Clearing after each upload keeps tiles from the previous texture out of the cells that the
  // next one leaves empty.
  auto uploadFilled = [&](int texture) {
    textures_[static_cast<std::size_t>(texture)].Upload(canvas.data());
    std::fill(canvas.begin(), canvas.end(), 0u);
  };
  for (std::size_t p = 0; p < sources.size(); ++p) {
    CImage image;
    // A blank picture of the expected size is made first, so a failed read still yields tiles to
    // cut.
    image.Create(width, height);
    const Source& source = sources[p];
    // LoadPngFromPackage returns 0 on success. Only a picture that was read but has the wrong size
    // is replaced with a blank one.
    if (source.package != nullptr &&
        image.LoadPngFromPackage(source.name, *source.package) == 0 &&
        (image.width != width || image.height != height)) {
      LogLine(kLogError, source.name + " is not a " + std::to_string(width) + "x" +
                             std::to_string(height) + " picture; not shown");
      image.Create(width, height);
    }
    const std::uint32_t* pixels = image.GetPixels();
    std::vector<CSprite>& sprites = pictures_[p];
    sprites.resize(static_cast<std::size_t>(tilesPerPicture));
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c, ++counter) {
        // f is the cell inside texture t. Counter 300 gives cell 44 of texture 1, which is row 2,
        // column 12.
        const int f = counter % kTilesPerTexture;
        const int t = counter / kTilesPerTexture;
        // Edge tiles are cut short. The 8th row of a 120-pixel picture is 120 - 112 = 8 rows high.
        const int tileWidth = std::min(kTile, width - c * kTile);
        const int tileHeight = std::min(kTile, height - r * kTile);
        for (int y = 0; y < tileHeight; ++y) {
          const std::uint32_t* from =
              pixels + static_cast<std::size_t>(r * kTile + y) * width + c * kTile;
          std::uint32_t* to = canvas.data() +
                              static_cast<std::size_t>((f / kTilesPerRow) * kTile + y) * kCanvasSide +
                              (f % kTilesPerRow) * kTile;
          std::copy(from, from + tileWidth, to);
        }
        CSprite& sprite = sprites[static_cast<std::size_t>(r * columns_ + c)];
        // Cell 17 sits at row 1, column 1, so its u and v are both 1/16 = 0.0625. The far corner
        // adds only the tile's own share of 256.
        const float u = static_cast<float>(f % kTilesPerRow) / kTilesPerRow;
        const float v = static_cast<float>(f / kTilesPerRow) / kTilesPerRow;
        // Edge tiles show only their part of the picture.
        sprite.Setup(static_cast<float>(c * kTile), static_cast<float>(r * kTile),
                     static_cast<float>(tileWidth), static_cast<float>(tileHeight), u, v,
                     u + static_cast<float>(tileWidth) / kCanvasSide,
                     v + static_cast<float>(tileHeight) / kCanvasSide,
                     &textures_[static_cast<std::size_t>(t)]);
        // The last cell of a texture has just been written, so that texture is complete and can be
        // uploaded.
        if (f == kTilesPerTexture - 1) uploadFilled(t);
      }
    }
  }
  // Counter 3600 leaves 16 tiles in texture 14, and they are uploaded here. An exact multiple of
  // 256 was already uploaded in the loop.
  if (counter % kTilesPerTexture != 0) uploadFilled(counter / kTilesPerTexture);
  return allMade;
}

void TileSheet::Release() {
  for (CTexture& texture : textures_) texture.Release();
  textures_.clear();
  pictures_.clear();
}

void TileSheet::Draw(GraphicsContext& context, int index, float x, float y, int alpha) {
  // PictureCount comes from pictures_, so an index is also refused after Release.
  if (index < 0 || index >= PictureCount()) return;
  for (CSprite& sprite : pictures_[static_cast<std::size_t>(index)]) {
    sprite.SetAlpha(alpha);
    sprite.SetBlendMode(0);
    sprite.Draw(context, x + sprite.x, y + sprite.y, sprite.w, sprite.h);
  }
}

}  // namespace advrun
