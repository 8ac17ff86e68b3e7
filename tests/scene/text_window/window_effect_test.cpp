#include "scene/text_window/window_effect.h"

#include <gtest/gtest.h>

namespace advrun {
namespace {

TEST(WindowEffectTest, DelaysGrowRowByRowFromWhereTheEffectStarts) {
  GameRandom random;
  WindowEffect effect;
  effect.Start(0, random);  // hide: from the top
  for (int column = 0; column < WindowEffect::kColumns; ++column) {
    EXPECT_LT(effect.TileDelay(column, 0), 64);
    EXPECT_GE(effect.TileDelay(column, 7), 448);
    EXPECT_EQ(effect.TileAlpha(column, 3), 255);
  }
  effect.Start(3, random);  // show: from the bottom
  EXPECT_GE(effect.TileDelay(0, 0), 448);
  EXPECT_LT(effect.TileDelay(0, 7), 64);
  EXPECT_EQ(effect.TileAlpha(0, 7), 0);
}

// Runs an effect with 16 ms frames; returns the number of frames until it ended.
int FramesUntilEnd(WindowEffect& effect, int* maxTiles = nullptr) {
  int frames = 0;
  while (effect.Active() && frames < 1000) {
    const auto& tiles = effect.Step(16, 444, 255);
    if (maxTiles != nullptr && static_cast<int>(tiles.size()) > *maxTiles) {
      *maxTiles = static_cast<int>(tiles.size());
    }
    ++frames;
  }
  return frames;
}

TEST(WindowEffectTest, HideAndShowEndWithinTheirDelaysAndFades) {
  GameRandom random;
  for (int mode = 0; mode < 4; ++mode) {
    WindowEffect effect;
    effect.Start(mode, random);
    int maxTiles = 0;
    const int frames = FramesUntilEnd(effect, &maxTiles);
    // Longest delay 511 ms, then 255 alpha at 2 per ms: about 640 ms, 40 frames of 16 ms.
    EXPECT_GT(frames, 30) << mode;
    EXPECT_LE(frames, 45) << mode;
    EXPECT_EQ(maxTiles, WindowEffect::kTiles) << mode;
    EXPECT_FALSE(effect.Active());
  }
}

TEST(WindowEffectTest, FirstHideFrameDrawsEveryTileWholeAtTwoThirdsOfTheWindowAlpha) {
  GameRandom random;
  WindowEffect effect;
  effect.Start(0, random);
  const auto& tiles = effect.Step(16, 444, 200);
  ASSERT_EQ(tiles.size(), 400u);
  const auto& last = tiles.back();
  EXPECT_FALSE(last.deformed);
  EXPECT_EQ(last.x, 16 * 49);
  EXPECT_EQ(last.y, 444 + 16 * 7);
  EXPECT_EQ(last.topAlpha, 132);  // (200 / 3) * 2
}

TEST(WindowEffectTest, DeformedTilesShrinkAsTheyFade) {
  GameRandom random;
  WindowEffect effect;
  effect.Start(1, random);  // show, narrow and tall while faint
  // Run until some tile is drawn deformed.
  for (int i = 0; i < 100; ++i) {
    for (const auto& tile : effect.Step(16, 444, 255)) {
      if (!tile.deformed) continue;
      const int alpha = effect.TileAlpha(tile.column, tile.row) - 32;  // before this frame's rise
      const int d = (alpha - 255) / 16;
      EXPECT_FLOAT_EQ(tile.w, 16 + d);
      EXPECT_FLOAT_EQ(tile.h, 16 - 4 * d);
      EXPECT_FLOAT_EQ(tile.x, 16 * tile.column - d / 2);
      EXPECT_EQ(tile.topAlpha, 127 - (255 - alpha) / 2);
      EXPECT_EQ(tile.bottomAlpha, 170);
      return;
    }
  }
  FAIL() << "no deformed tile";
}

TEST(WindowEffectTest, UnknownModeEndsAtOnce) {
  GameRandom random;
  WindowEffect effect;
  effect.Start(7, random);
  EXPECT_TRUE(effect.Active());
  EXPECT_EQ(effect.Mode(), 7);
  EXPECT_TRUE(effect.Step(16, 444, 255).empty());
  EXPECT_FALSE(effect.Active());
}

}  // namespace
}  // namespace advrun
