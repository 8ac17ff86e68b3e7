// The full-screen white, black, three-band wipe and page effects over the real scene, drawn into
// the CPU renderer on a fixed clock: (kind, duration, elapsed) -> how much the overlay covers at
// chosen points, when it ends, and what an "out" effect leaves behind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

using K = ScreenEffectKind;

struct CoverPoint {
  int x, y;
  int cover;  // overlay alpha seen there (0-255)
};

struct EffectCase {
  ScreenEffectKind kind;
  int durationMs;
  int elapsedMs;  // in 16 ms frames
  bool done;
  CoverPoint points[2];
};

bool IsWhite(ScreenEffectKind kind) { return kind == K::kWhiteIn || kind == K::kWhiteOut; }

TEST(ScreenEffect, OverlayCoversByItsValueAndEndsWhenItsTimeIsUp) {
  // White: value = int(elapsed x 255 / N); black: x 256 / N; cover = 255 - value ("in") or value
  // ("out"); the end when the value reaches 256. Wipe and page: per-tile values falling ("in")
  // or rising ("out") by frame x 755 / N or 1135 / N from their start grid; the end when the
  // countdown of N falls below 0. A tile's top-left pixel shows its own grid value.
  const EffectCase cases[] = {
      {K::kWhiteIn, 1000, 0, false, {{400, 300, 255}, {0, 0, 255}}},
      {K::kWhiteIn, 1000, 496, false, {{400, 300, 129}, {799, 599, 129}}},
      {K::kWhiteIn, 1000, 992, false, {{400, 300, 3}, {0, 0, 3}}},
      {K::kWhiteIn, 1000, 1008, true, {{400, 300, 0}, {0, 0, 0}}},
      {K::kWhiteOut, 1000, 496, false, {{400, 300, 126}, {0, 0, 126}}},
      {K::kWhiteOut, 1000, 1008, true, {{400, 300, 255}, {0, 0, 255}}},
      {K::kBlackIn, 1000, 496, false, {{400, 300, 129}, {0, 0, 129}}},
      {K::kBlackIn, 1000, 1008, true, {{400, 300, 0}, {0, 0, 0}}},
      {K::kBlackOut, 1000, 496, false, {{400, 300, 126}, {0, 0, 126}}},
      {K::kBlackOut, 1000, 1008, true, {{400, 300, 255}, {0, 0, 255}}},
      // Wipe in over 755 ms: 1 per ms; tile (49, 0) starts at 255, (0, 12) at 255, (0, 0) 745.
      {K::kWipeIn, 755, 160, false, {{784, 0, 95}, {0, 0, 255}}},
      {K::kWipeIn, 755, 160, false, {{0, 192, 95}, {784, 192, 255}}},
      {K::kWipeIn, 755, 752, false, {{0, 0, 0}, {784, 192, 0}}},
      {K::kWipeIn, 755, 768, true, {{0, 0, 0}, {784, 192, 0}}},
      {K::kWipeOut, 755, 160, false, {{784, 0, 160}, {0, 0, 0}}},
      {K::kWipeOut, 755, 160, false, {{0, 192, 160}, {320, 192, 0}}},
      // Page over 1135 ms: 1 per ms; tile (c, r) starts at 255 + 10c + 10r ("in").
      {K::kPageIn, 1135, 160, false, {{0, 0, 95}, {160, 160, 255}}},
      {K::kPageIn, 1135, 480, false, {{160, 160, 0}, {320, 320, 175}}},
      {K::kPageOut, 1135, 160, false, {{0, 0, 160}, {160, 96, 0}}},
      {K::kPageOut, 567, 160, false, {{0, 0, 255}, {160, 160, 120}}},
      {K::kPageOut, 1135, 1136, true, {{0, 0, 255}, {784, 592, 255}}},
      // No length: over on the first frame.
      {K::kWhiteIn, 0, 16, true, {{400, 300, 0}, {0, 0, 0}}},
      {K::kBlackOut, 0, 16, true, {{400, 300, 255}, {0, 0, 255}}},
      {K::kPageIn, 0, 16, true, {{400, 300, 0}, {0, 0, 0}}},
      {K::kWipeOut, 0, 16, true, {{400, 300, 255}, {0, 0, 255}}},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << ", " << c.durationMs
                                      << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    // White overlays over a black scene, black ones over a white scene: the level read is the
    // overlay's alpha either way. "In" kinds swap the background, so both screens are painted.
    if (!IsWhite(c.kind)) {
      const std::vector<std::uint32_t> white(800 * 600, 0xFFFFFFFF);
      canvas.PaintBackground(0, white);
      canvas.PaintBackground(1, white);
    }
    canvas.scene.StartScreenEffect(c.kind, c.durationMs);
    canvas.Run(c.elapsedMs, 16);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    EXPECT_EQ(canvas.scene.IsScreenEffectActive(), !c.done);
    for (const CoverPoint& p : c.points) {
      const int level = Green(canvas.Pixel(p.x, p.y));
      const int cover = IsWhite(c.kind) ? level : 255 - level;
      EXPECT_LE(std::abs(cover - p.cover), 1) << "at " << p.x << "," << p.y << ": " << cover;
    }
  }
}

TEST(ScreenEffect, AnInEffectRevealsThePictureLoadedWhileTheScreenWasCovered) {
  for (ScreenEffectKind kind : {K::kWipeIn, K::kPageIn}) {
    SceneCanvas canvas;
    canvas.PaintBackground(0, std::vector<std::uint32_t>(800 * 600, 0xFFFF0000));
    canvas.PaintBackground(1, std::vector<std::uint32_t>(800 * 600, 0xFF0000FF));
    canvas.scene.StartBackgroundChange(1);  // screen 1 current
    canvas.scene.StartScreenEffect(K::kBlackOut, 0);
    canvas.Run(16, 16);
    canvas.scene.StartScreenEffect(kind, 0);
    EXPECT_EQ(canvas.scene.Layers().background.currentScreen, 0);
    canvas.Run(16, 16);
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(400, 300) & 0xFFFFFF, 0xFF0000u) << static_cast<int>(kind);
    // ...and back to screen 1, whose tiles are shown whole again.
    canvas.scene.StartScreenEffect(kind, 0);
    canvas.Run(16, 16);
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(400, 300) & 0xFFFFFF, 0x0000FFu) << static_cast<int>(kind);
  }
}

TEST(ScreenEffect, AWipeOrPageOutEndsOnAnEmptySceneUnderABlackCoverUntilAnInEffect) {
  for (ScreenEffectKind kind : {K::kWipeOut, K::kPageOut}) {
    SCOPED_TRACE(static_cast<int>(kind));
    SceneCanvas canvas;
    canvas.PaintBackground(0, std::vector<std::uint32_t>(800 * 600, 0xFFFF0000));
    for (int slot = 0; slot < 3; ++slot) {
      canvas.PaintCharacter(slot, 0, CharacterBlock(0x00FF00));
      canvas.ShowCharacter(slot, slot + 1);
    }
    canvas.scene.StartScreenEffect(kind, 100);
    canvas.Run(96, 16);
    EXPECT_FALSE(canvas.lastEvents.screenEffectEnded);
    canvas.Run(16, 16);
    EXPECT_TRUE(canvas.lastEvents.screenEffectEnded);
    EXPECT_TRUE(canvas.lastEvents.screenCovered);
    for (int slot = 0; slot < 3; ++slot) {
      const CharacterSlot& s = canvas.scene.Layers().characters[slot];
      EXPECT_TRUE(s.buffers[s.currentBuffer].IsBlank()) << slot;
    }
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(400, 300) & 0xFFFFFF, 0u);
    // A black fade-in lifts the cover over an empty scene.
    canvas.scene.StartScreenEffect(K::kBlackIn, 0);
    canvas.Run(16, 16);
    EXPECT_FALSE(canvas.lastEvents.screenCovered);
    canvas.Draw();
    EXPECT_EQ(Green(canvas.Pixel(300, 300)), 0);
  }
}

TEST(ScreenEffect, AWhiteOutLeavesTheFrameWhiteUntilTheNextEffect) {
  SceneCanvas canvas;
  canvas.scene.StartScreenEffect(K::kWhiteOut, 32);
  canvas.Run(48, 16);
  EXPECT_TRUE(canvas.lastEvents.screenEffectEnded);
  EXPECT_FALSE(canvas.lastEvents.screenCovered);
  canvas.Draw();
  EXPECT_EQ(canvas.Pixel(10, 590) & 0xFFFFFF, 0xFFFFFFu);
  canvas.scene.StartScreenEffect(K::kWhiteIn, 0);
  canvas.Run(16, 16);
  canvas.Draw();
  EXPECT_EQ(canvas.Pixel(10, 590) & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace advrun::testing
