// The decode straight into tile pages takes pictures from the packages: any bytes must give a
// result code, never a crash, a read past the input or a runaway allocation. Each input is also
// decoded by the libpng path (CImage, then cut into pages): both must give the same result code and
// the same log line (libpng's reason for a refusal), and the same pages when they take it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/base/log.h"
#include "graphics/image.h"
#include "scene/layers/tile_grid.h"
#include "scene/loading/png_tile_decode.h"

namespace {

// 128 x 128 pixels: large enough for what the fuzzer makes, one page.
constexpr int kColumns = 8;
constexpr int kRows = 8;

// The libpng path allocates the whole declared picture before it reads a row, so a header claiming
// thousands of pixels a side costs it hundreds of megabytes each time; the comparison keeps to
// pictures of a size the fuzzer can fill, which is where the pixels differ if they ever do.
bool DeclaresASmallPicture(const std::uint8_t* data, std::size_t size) {
  if (size < 24) return true;
  auto word = [data](std::size_t at) {
    return static_cast<std::uint64_t>(data[at]) << 24 | static_cast<std::uint64_t>(data[at + 1]) << 16 |
           static_cast<std::uint64_t>(data[at + 2]) << 8 | data[at + 3];
  };
  return word(16) * word(20) <= 512 * 512;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::AppLog().Clear();
  advrun::TilePages pages;
  const int tiled = advrun::DecodePngIntoTilePages(data, size, "fuzz.png", kColumns, kRows, pages);
  const auto tiledLines = advrun::AppLog().Lines();
  advrun::AppLog().Clear();
  if (!DeclaresASmallPicture(data, size)) return 0;
  advrun::CImage image;
  const int reference = image.LoadPngFromMemory(data, size, "fuzz.png");
  const auto referenceLines = advrun::AppLog().Lines();
  if (referenceLines != tiledLines) {
    std::fprintf(stderr, "tiles:  %s\nlibpng: %s\n",
                 tiledLines.empty() ? "-" : tiledLines[0].c_str(),
                 referenceLines.empty() ? "-" : referenceLines[0].c_str());
    std::abort();
  }
  if (tiled != reference) std::abort();
  if (tiled == 0 &&
      pages != advrun::CutIntoTilePages(image.GetPixels(), image.width, image.height, kColumns,
                                        kRows)) {
    std::abort();
  }
  advrun::AppLog().Clear();  // the in-memory log would otherwise grow with every refused input
  return 0;
}
