#include "scene/loading/png_tile_decode.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "app/base/log.h"
#include "graphics/png_rows.h"
#include "scene/layers/tile_grid.h"

namespace advrun {
namespace {

constexpr int kCellsPerPageRow = kTilePageSide / kTileSide;
constexpr std::size_t kPagePixels = static_cast<std::size_t>(kTilePageSide) * kTilePageSide;

// Puts each decoded row span into the tiles it crosses. Tile t = columns x (y / 16) + x / 16 sits
// in page t / 256 at cell column t mod 16, cell row (t mod 256) / 16.
class TilePageWriter : public PngRowSink {
 public:
  TilePageWriter(TilePages& pages, int columns, int rows)
      : pages_(pages), columns_(columns), rows_(rows) {}

  bool Begin(int width, int height) override {
    const int tiles = columns_ * rows_;
    const auto pageCount = static_cast<std::size_t>((tiles + kTilesPerPage - 1) / kTilesPerPage);
    try {
      pages_.resize(pageCount);
      for (auto& page : pages_) page.resize(kPagePixels);
    } catch (const std::bad_alloc&) {
      pages_.clear();
      return false;
    }
    ClearWhatThePictureLeaves(width, height);
    return true;
  }

  void Row(const PngRowSpan& span) override {
    if (span.y < 0 || span.y >= rows_ * kTileSide) return;
    const int gridWidth = columns_ * kTileSide;
    if (span.xStep == 1) {
      // A whole row: one copy per tile it crosses.
      const int end = std::min(span.xStart + span.count, gridWidth);
      for (int x = span.xStart; x < end;) {
        const int run = std::min(end - x, kTileSide - x % kTileSide);
        std::copy_n(span.argb + (x - span.xStart), run, PixelAt(x, span.y));
        x += run;
      }
      return;
    }
    for (int k = 0; k < span.count; ++k) {
      const int x = span.xStart + k * span.xStep;
      if (x >= gridWidth) break;
      *PixelAt(x, span.y) = span.argb[k];
    }
  }

 private:
  // The pages are reused from load to load: every pixel the picture will not write is made
  // transparent now (the grid outside the picture and the cells past the last tile), which is
  // far less than clearing all of them for a picture that fills its grid.
  void ClearWhatThePictureLeaves(int width, int height) {
    const int coveredWidth = std::min(width, columns_ * kTileSide);
    const int coveredHeight = std::min(height, rows_ * kTileSide);
    for (int y = 0; y < rows_ * kTileSide; ++y) {
      const int from = y < coveredHeight ? coveredWidth : 0;
      for (int x = from; x < columns_ * kTileSide;) {
        const int run = kTileSide - x % kTileSide;
        std::fill_n(PixelAt(x, y), run, 0u);
        x += run;
      }
    }
    const int tiles = columns_ * rows_;
    if (tiles % kTilesPerPage != 0) {
      // Cells after the last tile: the rest of its cell row, then whole cell rows.
      std::vector<std::uint32_t>& last = pages_.back();
      for (int cell = tiles % kTilesPerPage; cell < kTilesPerPage; ++cell) {
        const std::size_t origin =
            static_cast<std::size_t>(cell / kCellsPerPageRow) * kTileSide * kTilePageSide +
            static_cast<std::size_t>(cell % kCellsPerPageRow) * kTileSide;
        for (int row = 0; row < kTileSide; ++row) {
          std::fill_n(last.begin() + static_cast<std::ptrdiff_t>(origin + row * kTilePageSide),
                      kTileSide, 0u);
        }
      }
    }
  }

  std::uint32_t* PixelAt(int x, int y) {
    const int tile = columns_ * (y / kTileSide) + x / kTileSide;
    const int cell = tile % kTilesPerPage;
    const std::size_t offset =
        static_cast<std::size_t>((cell / kCellsPerPageRow) * kTileSide + y % kTileSide) *
            kTilePageSide +
        static_cast<std::size_t>((cell % kCellsPerPageRow) * kTileSide + x % kTileSide);
    return pages_[static_cast<std::size_t>(tile / kTilesPerPage)].data() + offset;
  }

  TilePages& pages_;
  int columns_;
  int rows_;
};

}  // namespace

int DecodePngIntoTilePages(const std::uint8_t* data, std::size_t size, std::string_view label,
                           int columns, int rows, TilePages& pages) {
  TilePageWriter writer(pages, std::max(columns, 0), std::max(rows, 0));
  std::string error;
  const int result = DecodePngRows(data, size, writer, error);
  if (result != 0) {
    LogAt(kLogError, "PNG " + std::string(label) + ": " + error, "CImage::LoadPng", 0);
  }
  return result;
}

}  // namespace advrun
