#pragma once
// A picture shown through a grid of 16x16 tile sprites over 256x256 ARGB8888 textures (pages).
// Tile t (row-major: t = columns x row + column) lies in page t / 256 at cell column t mod 16,
// cell row (t mod 256) / 16. Every transition addresses single tiles or rows of tiles, so each
// tile has its own alpha. Tiles whose pixels are all transparent are skipped when drawn.
//
// A page's texture is made the first time a picture puts a visible pixel on it, and only such
// pages are uploaded: the scene's eight grids (about 11 MB of pages) cost nothing until a picture
// needs them, and clearing a grid writes no texel, since a tile marked empty is never drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class GraphicsContext;

inline constexpr int kTileSide = 16;
inline constexpr int kTilePageSide = 256;
inline constexpr int kTilesPerPage = (kTilePageSide / kTileSide) * (kTilePageSide / kTileSide);

class TileGrid {
 public:
  TileGrid() = default;
  TileGrid(const TileGrid&) = delete;
  TileGrid& operator=(const TileGrid&) = delete;

  // A blank grid of columns x rows tiles drawn through `context` (which outlives the grid), every
  // tile alpha 255. The pages come with the pictures.
  void Create(GraphicsContext& context, int columns, int rows);
  void Release();

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int TileCount() const { return columns_ * rows_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  // Pages with a texture so far.
  int PagesMade() const;

  // Shows the given pixels (PageCount() pages of 256x256 ARGB8888, tiles packed as above; missing
  // pages are transparent) and notes which tiles hold no visible pixel. False, with the grid left
  // blank, when a page's texture cannot be made (the player has been told).
  bool Upload(const std::vector<std::vector<std::uint32_t>>& pages);
  // Every tile transparent.
  void Clear();
  // True while the grid shows nothing (nothing uploaded, or cleared).
  bool IsBlank() const { return blank_; }

  void SetAlpha(int alpha);
  void SetTileAlpha(int tile, int alpha);
  int TileAlpha(int tile) const { return alpha_[static_cast<std::size_t>(tile)]; }

  // Draws every tile at (x + 16 column, y + 16 row) with its own alpha, or with `alpha` when it is
  // 0 or more, in blend mode `blend`.
  void Draw(GraphicsContext& context, float x, float y, int blend, int alpha = -1) const;
  // One tile at (x, y) with one alpha.
  void DrawTile(GraphicsContext& context, int tile, float x, float y, int alpha, int blend) const;
  // One tile through four free corners (top-left, top-right, bottom-left, bottom-right).
  void DrawTileCorners(GraphicsContext& context, int tile, const PointF corners[4], int alpha,
                       int blend) const;

 private:
  void PrepareTile(int tile, int alpha, int blend) const;

  GraphicsContext* context_ = nullptr;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::unique_ptr<CTexture>> pages_;  // null until a picture has a visible pixel there
  std::vector<std::uint8_t> alpha_;
  std::vector<bool> empty_;
  bool blank_ = true;
  mutable CSprite sprite_;
};

// Cuts a picture of width x height ARGB8888 pixels (rows top first) into the page layout of a
// grid of columns x rows tiles. Pixels outside the picture are transparent; a larger picture is
// cut to the grid.
std::vector<std::vector<std::uint32_t>> CutIntoTilePages(const std::uint32_t* pixels, int width,
                                                         int height, int columns, int rows);

}  // namespace advrun
