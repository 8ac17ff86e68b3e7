// The screen shake and the raster wave of the real scene, read back from frames drawn into the
// CPU renderer: how far each row or the whole scene stands from its place, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

// The offset along the shaken axis after `elapsed` of `duration` ms: 8 pixels at most, dying
// away, its sign flipping with the swing number counted in half turns and taken as radians.
int ShakeOffset(int elapsed, int duration) {
  if (elapsed >= duration) return 0;
  const int k = (20 * elapsed * 360 / duration) / 180;
  return static_cast<int>(8.0f * (1.0f - static_cast<float>(elapsed) / duration) *
                          std::cos(static_cast<float>(k)));
}

// How far the background stands from its place at frame pixel (400, 300).
void SceneOffset(const SceneCanvas& canvas, int* dx, int* dy) {
  const PictureSource seen = Decode(canvas.Pixel(400, 300));
  *dx = 400 - seen.x;
  *dy = 300 - seen.y;
}

TEST(Shake, EveryFrameStandsWhereTheSwingFormulaPutsItOnOneAxisOnly) {
  struct Case {
    Shake::Axis axis;
    int durationMs;
  };
  for (const Case c : {Case{Shake::kVertical, 1000}, Case{Shake::kHorizontal, 1000},
                       Case{Shake::kVertical, 300}, Case{Shake::kHorizontal, 0}}) {
    SCOPED_TRACE(::testing::Message() << "axis " << c.axis << ", " << c.durationMs << " ms");
    SceneCanvas canvas;
    canvas.PaintBackground(0, PositionCodedBackground(0));
    canvas.scene.StartShake(c.axis, c.durationMs);
    int largest = 0;
    for (int elapsed = 0; elapsed <= c.durationMs + 16; elapsed += 16) {
      SCOPED_TRACE(::testing::Message() << "after " << elapsed << " ms");
      canvas.Draw();
      int dx = 0, dy = 0;
      SceneOffset(canvas, &dx, &dy);
      const int expected = ShakeOffset(elapsed, c.durationMs);
      EXPECT_EQ(c.axis == Shake::kVertical ? dy : dx, expected);
      EXPECT_EQ(c.axis == Shake::kVertical ? dx : dy, 0);
      EXPECT_LE(std::abs(dx) + std::abs(dy), 8);
      largest = std::max(largest, std::abs(dx) + std::abs(dy));
      // A shake of no length still ends only on its first frame.
      EXPECT_EQ(canvas.scene.IsBusy(), elapsed < c.durationMs || elapsed == 0);
      canvas.Run(16, 16);
    }
    // The first frame of a shake already stands 8 pixels off.
    if (c.durationMs > 0) {
      EXPECT_EQ(largest, 8);
    }
  }
}

TEST(Shake, MovesTheCharactersWithTheBackground) {
  SceneCanvas canvas;
  canvas.PaintCharacter(0, 0, CharacterBlock(0xFFFFFF, 100, 200));
  canvas.ShowCharacter(0, 1);
  canvas.scene.StartShake(Shake::kHorizontal, 1000);
  canvas.Draw();  // 8 pixels to the right
  EXPECT_EQ(canvas.Pixel(107, 300) & 0xFFFFFF, 0u);
  EXPECT_EQ(canvas.Pixel(108, 300) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(207, 300) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel(208, 300) & 0xFFFFFF, 0u);
}

// The raster's sideways shift of 16-pixel row `row`: amplitude x sin(phase + row x step) / 1000,
// the phase being the countdown mod 360 degrees.
float RasterRowShift(float amplitude, float countdown, int rowStep, int row) {
  const float degrees = std::fmod(countdown, 360.0f) + static_cast<float>(row * rowStep);
  return amplitude * std::sin(degrees * 3.14159265f / 180.0f) * 0.001f;
}

struct RasterCase {
  int rowStep, growth, durationMs;
  int elapsedMs;  // in 16 ms frames
  bool done;
};

TEST(Raster, EachRowShiftsByTheGrowingWaveAndTheRasterEndsBelowZero) {
  const RasterCase cases[] = {
      {20, 500, 2000, 0, false},  {20, 500, 2000, 320, false},  {45, 500, 2000, 640, false},
      {20, 2, 4000, 1600, false}, {20, 500, 2000, 2000, false}, {20, 500, 2000, 2016, true},
      {20, 500, 0, 16, true},
  };
  for (const RasterCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.rowStep << ", growth " << c.growth << ", "
                                      << c.durationMs << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    canvas.PaintBackground(0, PositionCodedBackground(0));
    canvas.scene.StartRaster(true, false, c.rowStep, c.growth, c.durationMs);
    canvas.Run(c.elapsedMs, 16);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    if (c.done) continue;
    // The amplitude grows by growth x frame x 0.1 while it is below growth x 1000.
    float amplitude = 0;
    for (int t = 0; t < c.elapsedMs; t += 16) {
      if (c.growth * 1000.0f > std::fabs(amplitude)) amplitude += c.growth * 16 * 0.1f;
    }
    const float countdown = static_cast<float>(c.durationMs - c.elapsedMs);
    for (int row : {0, 5, 10, 20, 30}) {
      SCOPED_TRACE(::testing::Message() << "row " << row);
      // Half-way down the row the shift lies between the row's and the next row's (to within the
      // half pixel of sampling, which a steep wave turns into more than one pixel sideways).
      const float upper = RasterRowShift(amplitude, countdown, c.rowStep, row);
      const float lower = RasterRowShift(amplitude, countdown, c.rowStep, row + 1);
      const float shift = upper + (lower - upper) * 8.0f / 16.0f;
      const PictureSource seen = Decode(canvas.Pixel(400, 16 * row + 8));
      EXPECT_NEAR(400 - seen.x, shift, 1.5f);
      EXPECT_EQ(seen.y, 16 * row + 8);
    }
  }
}

TEST(Raster, OnTheCharactersBendsTheVisibleSlotsAndLeavesTheBackgroundStill) {
  SceneCanvas canvas;
  canvas.PaintBackground(0, PositionCodedBackground(0));
  canvas.PaintCharacter(0, 0, CharacterBlock(0xFFFFFF, 0, 200));
  canvas.ShowCharacter(0, 1);
  canvas.scene.StartRaster(false, true, 20, 500, 2000);
  canvas.Run(320, 16);  // amplitude 16000: rows shift by up to 16 pixels
  canvas.Draw();
  const PictureSource background = Decode(canvas.Pixel(600, 8));
  EXPECT_EQ(background.x, 600);
  // Row 1 of the wave: phase 240 + 20 degrees, about -15.8 pixels half-way down.
  int edge = 0;
  while (edge < 799 && (canvas.Pixel(edge, 24) & 0xFFFFFF) == 0xFFFFFF) ++edge;
  const float shift = (RasterRowShift(16000, 1680, 20, 1) + RasterRowShift(16000, 1680, 20, 2)) / 2;
  EXPECT_NEAR(edge, 200 + shift, 1.0f);
}

}  // namespace
}  // namespace advrun::testing
