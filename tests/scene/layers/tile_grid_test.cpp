// A tile grid drawn whole joins neighbouring tiles into longer quads; the frame must be the one its
// tiles give when drawn one by one, whatever the alphas, empty tiles, page rows and blend.
#include "scene/layers/tile_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/render/renderer.h"

namespace advrun {
namespace {

// 50 columns, as the backgrounds have: a page's row of 16 cells ends in the middle of a grid row,
// and the second page starts at tile 256.
constexpr int kColumns = 50;
constexpr int kRows = 8;

class TileGridDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_.Create(graphics_, kColumns, kRows);
    const int width = kColumns * kTileSide, height = kRows * kTileSide;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Every pixel different from its neighbours: a texture coordinate off by one texel shows.
        const std::uint32_t alpha = (x / kTileSide + y / kTileSide) % 7 == 0 ? 0x80u : 0xFFu;
        pixels[static_cast<std::size_t>(y) * width + x] =
            alpha << 24 | static_cast<std::uint32_t>(x * 5 % 256) << 16 |
            static_cast<std::uint32_t>(y * 11 % 256) << 8 | static_cast<std::uint32_t>(x ^ y) % 256;
      }
    }
    // A few tiles wholly transparent (skipped), one in the middle of a run.
    for (int tile : {3, 60, 61, 300}) {
      const int left = kTileSide * (tile % kColumns), top = kTileSide * (tile / kColumns);
      for (int y = top; y < top + kTileSide; ++y) {
        for (int x = left; x < left + kTileSide; ++x) pixels[static_cast<std::size_t>(y) * width + x] = 0;
      }
    }
    grid_.Upload(CutIntoTilePages(pixels.data(), width, height, kColumns, kRows));
    // Tiles with alphas of their own, as a transition sets them.
    grid_.SetTileAlpha(10, 100);
    grid_.SetTileAlpha(11, 100);
    grid_.SetTileAlpha(120, 0);
    grid_.SetTileAlpha(255, 30);
  }

  std::vector<std::uint32_t> Frame(int blend, int alpha, bool oneByOne) {
    renderer_->BeginFrame();
    renderer_->Clear(0xFF203040);
    if (oneByOne) {
      for (int t = 0; t < grid_.TileCount(); ++t) {
        grid_.DrawTile(graphics_, t, 7.0f + kTileSide * (t % kColumns), 5.0f + kTileSide * (t / kColumns),
                       alpha >= 0 ? alpha : grid_.TileAlpha(t), blend);
      }
    } else {
      grid_.Draw(graphics_, 7.0f, 5.0f, blend, alpha);
    }
    renderer_->EndFrame();
    quads_ = renderer_->Stats().quads;
    std::vector<std::uint32_t> frame;
    EXPECT_TRUE(renderer_->ReadFrame(frame));
    return frame;
  }

  std::unique_ptr<render::Renderer> renderer_ = render::CreateSoftRenderer();
  GraphicsContext graphics_{renderer_.get()};
  TileGrid grid_;
  std::uint32_t quads_ = 0;
};

TEST_F(TileGridDraw, JoinedRunsGiveTheFrameOfTheTilesOneByOne) {
  const struct {
    int blend;
    int alpha;  // -1: each tile's own
  } cases[] = {{0, -1}, {2, -1}, {0, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE("blend " + std::to_string(c.blend) + ", alpha " + std::to_string(c.alpha));
    const std::vector<std::uint32_t> expected = Frame(c.blend, c.alpha, true);
    const std::uint32_t tileQuads = quads_;
    const std::vector<std::uint32_t> joined = Frame(c.blend, c.alpha, false);
    ASSERT_EQ(joined.size(), expected.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < joined.size(); ++i) differing += joined[i] != expected[i];
    EXPECT_EQ(differing, 0u);
    // A run ends at a grid row, a page row of 16 cells, an empty tile or another alpha.
    EXPECT_LT(quads_ * 8, tileQuads) << quads_ << " quads joined, " << tileQuads << " one by one";
  }
}

// One opaque colour on the listed tiles of a background-sized grid, the rest transparent.
std::vector<std::vector<std::uint32_t>> PagesWithTiles(std::initializer_list<int> tiles,
                                                       std::uint32_t colour) {
  constexpr int kGridColumns = 50, kGridRows = 38;
  const int width = kGridColumns * kTileSide, height = kGridRows * kTileSide;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  for (int tile : tiles) {
    const int left = kTileSide * (tile % kGridColumns), top = kTileSide * (tile / kGridColumns);
    for (int y = top; y < top + kTileSide; ++y) {
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width + left, kTileSide, colour);
    }
  }
  return CutIntoTilePages(pixels.data(), width, height, kGridColumns, kGridRows);
}

// Pages are made only where a picture shows a pixel, clearing hides every tile without touching a
// page, and a picture after a clear shows only itself; a page that cannot be made leaves the grid
// blank.
TEST(TileGridPages, PagesComeWithVisiblePixelsAndAClearHidesThemAll) {
  auto renderer = render::CreateSoftRenderer();
  GraphicsContext graphics(renderer.get());
  TileGrid grid;
  grid.Create(graphics, 50, 38);
  EXPECT_EQ(grid.PageCount(), 8);
  EXPECT_EQ(grid.PagesMade(), 0);
  EXPECT_TRUE(grid.IsBlank());

  auto frameOf = [&] {
    renderer->BeginFrame();
    renderer->Clear(0xFF000000);
    grid.Draw(graphics, -0.5f, -0.5f, 0);
    renderer->EndFrame();
    std::vector<std::uint32_t> frame;
    EXPECT_TRUE(renderer->ReadFrame(frame));
    return frame;
  };
  auto pixelOfTile = [](const std::vector<std::uint32_t>& frame, int tile) {
    const int x = kTileSide * (tile % 50) + 3, y = kTileSide * (tile / 50) + 3;
    return frame[static_cast<std::size_t>(y) * render::kFrameWidth + static_cast<std::size_t>(x)];
  };

  // Tile 0 lies on page 0, tile 800 (row 16) on page 3.
  ASSERT_TRUE(grid.Upload(PagesWithTiles({0, 800}, 0xFFFF0000)));
  EXPECT_EQ(grid.PagesMade(), 2);
  std::vector<std::uint32_t> frame = frameOf();
  EXPECT_EQ(pixelOfTile(frame, 0), 0xFFFF0000u);
  EXPECT_EQ(pixelOfTile(frame, 800), 0xFFFF0000u);

  grid.Clear();
  EXPECT_TRUE(grid.IsBlank());
  frame = frameOf();
  EXPECT_EQ(pixelOfTile(frame, 0), 0xFF000000u);
  EXPECT_EQ(pixelOfTile(frame, 800), 0xFF000000u);

  // Page 0 again and page 5 (tile 1300): page 3 keeps its old texels but none of its tiles shows.
  ASSERT_TRUE(grid.Upload(PagesWithTiles({1, 1300}, 0xFF00FF00)));
  EXPECT_EQ(grid.PagesMade(), 3);
  frame = frameOf();
  EXPECT_EQ(pixelOfTile(frame, 0), 0xFF000000u);
  EXPECT_EQ(pixelOfTile(frame, 1), 0xFF00FF00u);
  EXPECT_EQ(pixelOfTile(frame, 800), 0xFF000000u);
  EXPECT_EQ(pixelOfTile(frame, 1300), 0xFF00FF00u);

  GraphicsContext noRenderer(nullptr);
  TileGrid refused;
  refused.Create(noRenderer, 50, 38);
  EXPECT_FALSE(refused.Upload(PagesWithTiles({0}, 0xFFFF0000)));
  EXPECT_TRUE(refused.IsBlank());
  EXPECT_EQ(refused.PagesMade(), 0);
}

}  // namespace
}  // namespace advrun
