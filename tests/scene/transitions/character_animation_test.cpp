// The character animation of the real scene on a fixed clock: its 32-step pattern table, the
// four pictures held in slots B and C, and what each frame drawn into the CPU renderer shows.
#include <gtest/gtest.h>

#include <cstdlib>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

// Picture k's colour; it lives in slot k / 2 + 1, buffer k mod 2.
constexpr std::uint32_t kPictureColour[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808080};
constexpr std::uint32_t kSlotAColour = 0xFFFF00;

// Slot A at x 0 and the four animation pictures, slot B at x 144 and slot C elsewhere (x -86).
void PrepareAnimation(SceneCanvas& canvas) {
  canvas.PaintCharacter(0, 0, CharacterBlock(kSlotAColour, 0, 50));
  canvas.ShowCharacter(0, 1);
  for (int picture = 0; picture < 4; ++picture) {
    canvas.PaintCharacter(picture / 2 + 1, picture % 2,
                          CharacterBlock(kPictureColour[picture], 0, 100));
  }
  canvas.ShowCharacter(1, 2);
  canvas.ShowCharacter(2, 0);
}

// The animation picture drawn at slot B's place this frame (-1: none).
int PictureShown(SceneCanvas& canvas) {
  canvas.Draw();
  const std::uint32_t pixel = canvas.Pixel(144 + 50, 300) & 0xFFFFFF;
  for (int picture = 0; picture < 4; ++picture) {
    if (pixel == kPictureColour[picture]) return picture;
  }
  EXPECT_EQ(pixel, 0u) << "neither a picture nor the background";
  return -1;
}

TEST(CharacterAnimation, AlternatesPicturesByTheirWaitsAndLoopsAtTheNegativeStep) {
  SceneCanvas canvas;
  PrepareAnimation(canvas);
  CharacterAnimation& animation = canvas.scene.Animation();
  animation.SetStep(0, 0, 100);
  animation.SetStep(1, 1, 100);
  animation.SetStep(2, -1, 0);
  const std::uint64_t start = canvas.now;
  animation.Start(start);
  // (ms since the start in 16 ms frames, picture): a step moves on on the first frame after its
  // wait has passed, and the next wait counts from that frame.
  const struct {
    int ms;
    int picture;
  } table[] = {{16, 0}, {96, 0}, {112, 1}, {208, 1}, {224, 0}, {320, 0}, {336, 1}};
  int ms = 0;
  for (const auto& row : table) {
    while (ms < row.ms) {
      ms += 16;
      canvas.scene.TickAnimation(start + static_cast<std::uint64_t>(ms));
    }
    EXPECT_EQ(PictureShown(canvas), row.picture) << "after " << row.ms << " ms";
    // Slot A stays drawn as it stands.
    EXPECT_EQ(canvas.Pixel(20, 300) & 0xFFFFFF, kSlotAColour);
  }
}

TEST(CharacterAnimation, AFullTableOfThirtyTwoStepsShowsEveryPictureInItsSlotAndWraps) {
  SceneCanvas canvas;
  PrepareAnimation(canvas);
  CharacterAnimation& animation = canvas.scene.Animation();
  for (int step = 0; step < CharacterAnimation::kSteps; ++step) {
    ASSERT_TRUE(animation.SetStep(step, step % 4, 0));
  }
  EXPECT_FALSE(animation.SetStep(-1, 0, 0));
  EXPECT_FALSE(animation.SetStep(32, 0, 0));
  EXPECT_FALSE(canvas.scene.LoadAnimationPicture(4, "CHR\\any.png"));
  EXPECT_FALSE(canvas.scene.LoadAnimationPicture(-1, "CHR\\any.png"));
  std::uint64_t now = canvas.now;
  animation.Start(now);
  // Slot C stands where slot B stands, so all four pictures are placed alike.
  EXPECT_EQ(canvas.scene.Layers().characters[2].positionIndex, 2);
  for (int frame = 0; frame < 40; ++frame) {
    const int step = frame % CharacterAnimation::kSteps;
    EXPECT_EQ(animation.StepIndex(), step) << "frame " << frame;
    EXPECT_EQ(PictureShown(canvas), step % 4) << "frame " << frame;
    canvas.scene.TickAnimation(++now);
  }
}

TEST(CharacterAnimation, ResumingAfterAPauseRestartsTheStepsFullWait) {
  SceneCanvas canvas;
  PrepareAnimation(canvas);
  CharacterAnimation& animation = canvas.scene.Animation();
  animation.SetStep(0, 0, 100);
  animation.SetStep(1, 1, 100);
  animation.SetStep(2, -1, 0);
  const std::uint64_t t = canvas.now;
  animation.Start(t);
  canvas.scene.TickAnimation(t + 50);
  animation.Pause();
  canvas.scene.TickAnimation(t + 5000);
  EXPECT_EQ(PictureShown(canvas), 0);
  animation.Resume(t + 5050);
  canvas.scene.TickAnimation(t + 5150);
  EXPECT_EQ(PictureShown(canvas), 0);
  canvas.scene.TickAnimation(t + 5151);
  EXPECT_EQ(PictureShown(canvas), 1);
}

TEST(CharacterAnimation, StopHidesTheAnimationAndARestartGoesOnFromTheSameStep) {
  SceneCanvas canvas;
  PrepareAnimation(canvas);
  CharacterAnimation& animation = canvas.scene.Animation();
  animation.SetStep(0, 0, 10);
  animation.SetStep(1, 3, 10);
  animation.SetStep(2, -1, 0);
  animation.Start(canvas.now);
  canvas.scene.TickAnimation(canvas.now + 11);
  EXPECT_EQ(PictureShown(canvas), 3);
  animation.Stop();
  EXPECT_EQ(PictureShown(canvas), -1);
  EXPECT_EQ(canvas.Pixel(20, 300) & 0xFFFFFF, kSlotAColour);
  canvas.scene.SetCharacterVisible(1, true);
  canvas.scene.SetCharacterVisible(2, true);
  animation.Start(canvas.now + 20);
  EXPECT_EQ(PictureShown(canvas), 3);
}

TEST(CharacterAnimation, FadingSlotsBAndCFadesTheAnimationPicture) {
  SceneCanvas canvas;
  PrepareAnimation(canvas);
  CharacterAnimation& animation = canvas.scene.Animation();
  animation.SetStep(0, 1, 10000);
  animation.SetStep(1, -1, 0);
  animation.Start(canvas.now);
  canvas.scene.StartCharacterFade(0b110, 1000, /*fadeIn=*/false);
  canvas.Run(500);
  canvas.Draw();
  // The picture is drawn with B's and then C's alpha (127 each), so it covers 1 - (1 - a)^2.
  const int a = 127;
  const int expected = a + a * (255 - a) / 255;
  EXPECT_LE(std::abs(Green(canvas.Pixel(194, 300)) - expected), 2) << Green(canvas.Pixel(194, 300));
  canvas.Run(500);
  EXPECT_FALSE(canvas.scene.IsBusy());
  EXPECT_EQ(PictureShown(canvas), -1);
  EXPECT_EQ(canvas.Pixel(20, 300) & 0xFFFFFF, kSlotAColour);
}

}  // namespace
}  // namespace advrun::testing
