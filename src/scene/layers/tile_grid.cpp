/*
 * Packs pictures into 256x256 pages of 16x16 tiles and draws them. CutIntoTilePages lays out the
 * pixels, Upload marks which tiles hold a visible pixel and makes textures only for pages that
 * have one, and the draw methods skip empty or fully transparent tiles. Every draw goes through
 * the one mutable sprite_, which PrepareTile sets for a tile just before it is drawn, so each
 * prepare must be followed by its draw before the next prepare.
 */
#include "scene/layers/tile_grid.h"

#include <algorithm>

#include "graphics/graphics_context.h"

namespace advrun {
namespace {

// 16 / 256 = 0.0625 of the page per tile, and 16 cells in each row of a page.
constexpr float kTileUv = static_cast<float>(kTileSide) / kTilePageSide;
constexpr int kCellsPerRow = kTilePageSide / kTileSide;

// Rounds up: 1,900 tiles need (1,900 + 255) / 256 = 8 pages.
int PageCountFor(int tiles) { return (tiles + kTilesPerPage - 1) / kTilesPerPage; }

// Where tile t's pixels start in its page.
std::size_t TileOffsetInPage(int tile) {
  // Tile 273 is cell 17, in cell row 1 and column 1, so it starts at 1 x 16 x 256 + 16 = 4,112.
  const int cell = tile % kTilesPerPage;
  return static_cast<std::size_t>(cell / kCellsPerRow) * kTileSide * kTilePageSide +
         static_cast<std::size_t>(cell % kCellsPerRow) * kTileSide;
}

}  // namespace

void TileGrid::Create(GraphicsContext& context, int columns, int rows) {
  // Release comes first so that an earlier picture's textures are dropped and the grid can be made
  // again.
  Release();
  context_ = &context;
  columns_ = columns;
  rows_ = rows;
  pages_.resize(static_cast<std::size_t>(PageCountFor(columns * rows)));
  alpha_.assign(static_cast<std::size_t>(TileCount()), 255);
  empty_.assign(static_cast<std::size_t>(TileCount()), true);
}

void TileGrid::Release() {
  pages_.clear();  // each page's texture goes with it
  alpha_.clear();
  empty_.clear();
  columns_ = rows_ = 0;
  blank_ = true;
}

int TileGrid::PagesMade() const {
  return static_cast<int>(
      std::count_if(pages_.begin(), pages_.end(), [](const auto& page) { return page != nullptr; }));
}

bool TileGrid::Upload(const std::vector<std::vector<std::uint32_t>>& pages) {
  const std::size_t pageSize = static_cast<std::size_t>(kTilePageSide) * kTilePageSide;
  std::vector<bool> pageShown(pages_.size(), false);
  blank_ = true;
  for (int t = 0; t < TileCount(); ++t) {
    // A tile counts as empty when its page is missing or shorter than a page, or when every one of
    // its pixels has a top (alpha) byte of 0.
    const auto page = static_cast<std::size_t>(t / kTilesPerPage);
    bool empty = true;
    if (page < pages.size() && pages[page].size() >= pageSize) {
      const std::uint32_t* first = pages[page].data() + TileOffsetInPage(t);
      for (int row = 0; row < kTileSide && empty; ++row) {
        const std::uint32_t* p = first + static_cast<std::size_t>(row) * kTilePageSide;
        for (int x = 0; x < kTileSide; ++x) {
          if (p[x] >> 24) {
            empty = false;
            break;
          }
        }
      }
    }
    empty_[static_cast<std::size_t>(t)] = empty;
    if (!empty) {
      blank_ = false;
      pageShown[page] = true;
    }
  }
  // A page none of whose tiles shows is never sampled: it is neither made nor written.
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    if (!pageShown[p]) continue;
    std::unique_ptr<CTexture>& texture = pages_[p];
    // A texture made for an earlier picture is kept and written over.
    if (!texture) {
      texture = std::make_unique<CTexture>();
      if (!context_ || !texture->Create(*context_, kTilePageSide, kTilePageSide,
                                        render::TextureFormat::kArgb8888)) {
        texture.reset();
        // Pages uploaded earlier in this loop are not undone, but Clear marks every tile empty, so
        // none of them is drawn.
        Clear();
        return false;
      }
    }
    texture->Upload(pages[p].data());
  }
  return true;
}

void TileGrid::Clear() {
  std::fill(empty_.begin(), empty_.end(), true);
  blank_ = true;
}

void TileGrid::SetAlpha(int alpha) {
  std::fill(alpha_.begin(), alpha_.end(), static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
}

void TileGrid::SetTileAlpha(int tile, int alpha) {
  if (tile >= 0 && tile < TileCount())
    alpha_[static_cast<std::size_t>(tile)] = static_cast<std::uint8_t>(std::clamp(alpha, 0, 255));
}

void TileGrid::PrepareTile(int tile, int alpha, int blend) const {
  const int cell = tile % kTilesPerPage;
  sprite_.texture = pages_[static_cast<std::size_t>(tile / kTilesPerPage)].get();
  sprite_.uLeft = static_cast<float>(cell % kCellsPerRow) * kTileUv;
  sprite_.vTop = static_cast<float>(cell / kCellsPerRow) * kTileUv;
  sprite_.uRight = sprite_.uLeft + kTileUv;
  sprite_.vBottom = sprite_.vTop + kTileUv;
  sprite_.blendMode = blend;
  sprite_.SetAlpha(alpha);
}

void TileGrid::Draw(GraphicsContext& context, float x, float y, int blend, int alpha) const {
  // Tiles side by side in a grid row that also lie side by side in a page's row of cells, with one
  // alpha, go out as one quad: a full-screen picture takes about 130 quads instead of 1,900. The
  // pixels are the same, as the quad's texture coordinates run on evenly across the tiles.
  const int tiles = TileCount();
  auto alphaOf = [&](int t) { return alpha >= 0 ? alpha : alpha_[static_cast<std::size_t>(t)]; };
  for (int t = 0; t < tiles;) {
    const int a = alphaOf(t);
    // An alpha of 0 or less draws nothing, so an override of 0 skips the whole grid.
    if (a <= 0 || empty_[static_cast<std::size_t>(t)]) {
      ++t;
      continue;
    }
    int run = 1;
    // A run stops at the end of a grid row and at the end of a page's cell row, because only
    // within both do the next tile's texels follow on. With 50 columns, row 1 starts at tile 50
    // (cell column 2), so its runs are 50-63, 64-79, 80-95 and 96-99.
    for (int next = t + 1; next < tiles && next % columns_ != 0 && next % kCellsPerRow != 0 &&
                           !empty_[static_cast<std::size_t>(next)] && alphaOf(next) == a;
         ++next) {
      ++run;
    }
    PrepareTile(t, a, blend);
    sprite_.uRight = sprite_.uLeft + kTileUv * static_cast<float>(run);
    sprite_.Draw(context, x + static_cast<float>(kTileSide * (t % columns_)),
                 y + static_cast<float>(kTileSide * (t / columns_)),
                 static_cast<float>(kTileSide * run), kTileSide);
    t += run;
  }
}

void TileGrid::DrawTile(GraphicsContext& context, int tile, float x, float y, int alpha,
                        int blend) const {
  // A transparent tile changes no pixel in any blend mode.
  if (alpha <= 0 || tile < 0 || tile >= TileCount() || empty_[static_cast<std::size_t>(tile)]) {
    return;
  }
  PrepareTile(tile, alpha, blend);
  sprite_.Draw(context, x, y, kTileSide, kTileSide);
}

void TileGrid::DrawTileCorners(GraphicsContext& context, int tile, const PointF corners[4],
                               int alpha, int blend) const {
  // Checks only the tile; the alpha is passed on as given.
  if (tile < 0 || tile >= TileCount() || empty_[static_cast<std::size_t>(tile)]) return;
  PrepareTile(tile, alpha, blend);
  sprite_.DrawQuad(context, corners);
}

std::vector<std::vector<std::uint32_t>> CutIntoTilePages(const std::uint32_t* pixels, int width,
                                                         int height, int columns, int rows) {
  const int tiles = columns * rows;
  // Every page starts at 0, so any part of a tile the picture does not cover stays transparent.
  std::vector<std::vector<std::uint32_t>> pages(
      static_cast<std::size_t>(PageCountFor(tiles)),
      std::vector<std::uint32_t>(static_cast<std::size_t>(kTilePageSide) * kTilePageSide, 0));
  for (int t = 0; t < tiles; ++t) {
    const int px = kTileSide * (t % columns);
    const int py = kTileSide * (t / columns);
    std::uint32_t* dest = pages[static_cast<std::size_t>(t / kTilesPerPage)].data() +
                          TileOffsetInPage(t);
    for (int row = 0; row < kTileSide && py + row < height; ++row) {
      // pixels is read with a row stride of width, and columns past the right edge copy nothing:
      // with width 500, tile column 31 starts at x 496 and copies 4 pixels a row, and its
      // remaining 12 stay transparent.
      const int span = std::clamp(width - px, 0, kTileSide);
      if (span == 0) break;
      std::copy_n(pixels + static_cast<std::size_t>(py + row) * width + px, span,
                  dest + static_cast<std::size_t>(row) * kTilePageSide);
    }
  }
  return pages;
}

}  // namespace advrun
