// The background cross-fade, scroll and three-band wipe of the real scene, drawn into the CPU
// renderer on a fixed clock: (parameters, elapsed) -> what the frame shows, and when it is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;

std::vector<std::uint32_t> Plain(std::uint32_t rgb) {
  return std::vector<std::uint32_t>(800 * 600, 0xFF000000u | rgb);
}

// Screen 0 red and screen 1 blue: a pixel's blue level is how much of screen 1 is seen.
void PaintRedAndBlue(SceneCanvas& canvas) {
  canvas.PaintBackground(0, Plain(kRed));
  canvas.PaintBackground(1, Plain(kBlue));
}

void ExpectLevel(int actual, int expected, const char* what) {
  EXPECT_LE(std::abs(actual - expected), 1) << what << " " << actual << ", expected " << expected;
}

struct ChangeCase {
  int startScreen;  // the current screen when the change starts; the new picture is in the other
  int durationMs;
  int elapsedMs;
  bool done;
};

TEST(BackgroundChange, ScreenOneAlphaFollowsTheRemainingTimeAndTheNewScreenEndsCurrent) {
  const ChangeCase cases[] = {
      {0, 1000, 0, false},   {0, 1000, 250, false}, {0, 1000, 990, false},
      {0, 1000, 1000, true}, {1, 1000, 250, false}, {1, 1000, 1000, true},
      {0, 2, 0, false},      {0, 2, 10, true},      {0, 300, 150, false},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from screen " << c.startScreen << ", " << c.durationMs
                                      << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    PaintRedAndBlue(canvas);
    if (c.startScreen == 1) canvas.scene.SwapBackground();
    canvas.scene.StartBackgroundChange(c.durationMs);
    canvas.Run(c.elapsedMs);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    const std::uint32_t pixel = canvas.Pixel(400, 300);
    if (c.done) {
      EXPECT_EQ(canvas.scene.Layers().background.currentScreen, 1 - c.startScreen);
      EXPECT_EQ(pixel & 0xFFFFFF, c.startScreen == 0 ? kBlue : kRed);
      continue;
    }
    // Screen 1 is drawn over screen 0 at h = remaining x 255 / N (fading out when it held the old
    // picture) or 255 - h (fading in with the new one).
    const int remaining = c.durationMs - c.elapsedMs;
    const int h = static_cast<int>(static_cast<float>(remaining) *
                                   (255.0f / static_cast<float>(c.durationMs)));
    const int screenOne = c.startScreen == 1 ? h : 255 - h;
    ExpectLevel(Blue(pixel), screenOne, "screen 1");
    ExpectLevel(Red(pixel), 255 - screenOne, "screen 0");
  }
}

TEST(BackgroundChange, ShorterThanTwoSwitchesAtOnceWithoutAnEffect) {
  for (int duration : {-5, 0, 1}) {
    SceneCanvas canvas;
    PaintRedAndBlue(canvas);
    canvas.scene.StartBackgroundChange(duration);
    EXPECT_FALSE(canvas.scene.IsBusy()) << duration;
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(10, 10) & 0xFFFFFF, kBlue) << duration;
    canvas.scene.StartBackgroundChange(duration);
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(10, 10) & 0xFFFFFF, kRed) << duration;
  }
}

struct ScrollPoint {
  int x, y;
  PictureSource shows;
};

struct ScrollCase {
  BackgroundScroll::Direction direction;
  int durationMs;
  int elapsedMs;
  int frameMs;
  bool done;
  ScrollPoint points[2];
};

TEST(BackgroundScroll, OldPictureMovesOutAndNewOneInByTheDistanceTravelled) {
  using D = BackgroundScroll;
  // Screen 0 is current (outgoing); screen 1 comes in. Speeds: 600 / N or 800 / N pixels per ms.
  const ScrollCase cases[] = {
      {D::kUp, 600, 200, 10, false, {{100, 100, {0, 100, 300}}, {100, 450, {1, 100, 50}}}},
      {D::kDown, 600, 200, 10, false, {{100, 100, {1, 100, 500}}, {100, 300, {0, 100, 100}}}},
      {D::kLeft, 800, 200, 10, false, {{100, 50, {0, 300, 50}}, {700, 50, {1, 100, 50}}}},
      {D::kRight, 800, 200, 10, false, {{100, 50, {1, 700, 50}}, {300, 50, {0, 100, 50}}}},
      {D::kLeft, 400, 100, 10, false, {{100, 50, {0, 300, 50}}, {700, 50, {1, 100, 50}}}},
      // Left over 800 ms in 16 ms frames: 784 pixels after 49 frames, the end on the 50th.
      {D::kLeft, 800, 784, 16, false, {{10, 50, {0, 794, 50}}, {20, 50, {1, 4, 50}}}},
      {D::kLeft, 800, 800, 16, true, {{10, 50, {1, 10, 50}}, {700, 500, {1, 700, 500}}}},
      {D::kUp, 600, 600, 16, true, {{10, 50, {1, 10, 50}}, {700, 590, {1, 700, 590}}}},
      {D::kDown, 0, 16, 16, true, {{10, 50, {1, 10, 50}}, {700, 590, {1, 700, 590}}}},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "direction " << c.direction << ", " << c.durationMs
                                      << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    canvas.PaintBackground(0, PositionCodedBackground(0));
    canvas.PaintBackground(1, PositionCodedBackground(1));
    canvas.scene.StartBackgroundScroll(c.direction, c.durationMs);
    canvas.Run(c.elapsedMs, c.frameMs);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    EXPECT_EQ(canvas.scene.IsBackgroundScrolling(), !c.done);
    if (c.done) {
      EXPECT_EQ(canvas.scene.Layers().background.currentScreen, 1);
    }
    for (const ScrollPoint& p : c.points) {
      const PictureSource seen = Decode(canvas.Pixel(p.x, p.y));
      EXPECT_EQ(seen.screen, p.shows.screen) << "at " << p.x << "," << p.y;
      EXPECT_EQ(seen.x, p.shows.x) << "at " << p.x << "," << p.y;
      EXPECT_EQ(seen.y, p.shows.y) << "at " << p.x << "," << p.y;
    }
  }
}

struct WipeTile {
  int column, row;
  int oldLevel;  // how much of the old (red) picture the tile still shows
};

struct WipeCase {
  int durationMs;
  int elapsedMs;  // in 16 ms frames
  bool done;
  WipeTile tiles[4];
};

TEST(BackgroundWipe, BandsClearTileByTileAtTheirRate) {
  // Values start at 255 + 10 x (49 - column) in the top and bottom bands and 255 + 10 x column in
  // the middle band, and fall by int(frame x 755 / N) each frame; the old picture is drawn at the
  // value over the new one.
  const WipeCase cases[] = {
      {755, 160, false, {{49, 0, 95}, {0, 0, 255}, {0, 12, 95}, {49, 37, 95}}},
      {755, 160, false, {{49, 25, 255}, {40, 11, 185}, {9, 26, 255}, {30, 20, 255}}},
      {755, 480, false, {{49, 0, 0}, {30, 0, 0}, {26, 0, 5}, {23, 12, 5}}},
      {377, 160, false, {{49, 0, 0}, {40, 0, 25}, {0, 12, 0}, {7, 12, 5}}},
      {755, 752, false, {{0, 0, 0}, {49, 12, 0}, {49, 37, 0}, {25, 20, 0}}},
  };
  for (const WipeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.durationMs << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    PaintRedAndBlue(canvas);
    canvas.scene.StartBackgroundWipe(c.durationMs);
    canvas.Run(c.elapsedMs, 16);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    for (const WipeTile& t : c.tiles) {
      SCOPED_TRACE(::testing::Message() << "tile " << t.column << "," << t.row);
      // The middle of the tile (the bottom row holds 8 picture rows only).
      const std::uint32_t pixel = canvas.Pixel(16 * t.column + 8, std::min(16 * t.row + 4, 599));
      ExpectLevel(Red(pixel), t.oldLevel, "old picture");
      ExpectLevel(Blue(pixel), 255 - t.oldLevel, "new picture");
    }
  }
}

TEST(BackgroundWipe, EndsWhenItsCountdownFallsBelowZeroWithTheNewScreenCurrent) {
  for (int duration : {755, 0}) {
    SceneCanvas canvas;
    PaintRedAndBlue(canvas);
    canvas.scene.StartBackgroundWipe(duration);
    // 755 ms: 47 frames leave 3 ms, the 48th ends it; 0 ms ends on the first frame.
    const int frames = duration == 0 ? 1 : 48;
    canvas.Run(16 * (frames - 1), 16);
    if (frames > 1) {
      EXPECT_TRUE(canvas.scene.IsBusy());
    }
    canvas.Run(16, 16);
    EXPECT_FALSE(canvas.scene.IsBusy()) << duration;
    EXPECT_EQ(canvas.scene.Layers().background.currentScreen, 1);
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(8, 8) & 0xFFFFFF, kBlue);
    EXPECT_EQ(canvas.Pixel(792, 300) & 0xFFFFFF, kBlue);
  }
}

}  // namespace
}  // namespace advrun::testing
