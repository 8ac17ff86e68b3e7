// While the story holds the scene (its overlay is busy with a request, a sub-screen or the menu
// button), the background cross-fade and scroll of the real scene stand still and every other
// effect moves on; once the hold ends they go on from where they stood.
#include <gtest/gtest.h>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

void AdvanceHeld(SceneCanvas& canvas, int frames, bool jump = false) {
  for (int i = 0; i < frames; ++i) {
    canvas.now += 16;
    EffectStep step = EffectStep::For(16, jump ? EffectSpeed::kNone : EffectSpeed::kNormal, false,
                                      false, canvas.now);
    step.sceneHeld = true;
    canvas.scene.Advance(step);
  }
}

struct HeldCase {
  const char* name;
  bool scroll;  // else a cross-fade
  bool jump;    // the effect speed "none" while held
};

TEST(SceneHold, BackgroundChangeAndScrollStandStillWhileTheCharactersMoveOn) {
  const HeldCase cases[] = {
      {"cross-fade", false, false},
      {"scroll", true, false},
      {"cross-fade at speed none", false, true},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneCanvas canvas;
    canvas.PaintBackground(0, PositionCodedBackground(0));
    canvas.PaintBackground(1, PositionCodedBackground(1));
    canvas.PaintCharacter(0, 1, CharacterBlock(0xFFFFFF, 0, 100));
    canvas.ShowCharacter(0, 1);
    if (c.scroll) {
      canvas.scene.StartBackgroundScroll(BackgroundScroll::kLeft, 800);
    } else {
      canvas.scene.StartBackgroundChange(800);
    }
    canvas.scene.StartCharacterFade(1, 800, /*fadeIn=*/true);
    canvas.Run(160, 16);  // 160 ms under way
    canvas.Draw();
    const std::uint32_t before = canvas.Pixel(700, 300);

    AdvanceHeld(canvas, 40, c.jump);
    canvas.Draw();
    EXPECT_EQ(canvas.Pixel(700, 300), before) << "the background moved while held";
    EXPECT_TRUE(canvas.scene.IsBusy());
    // The character fade went on (or ended at once at speed none).
    EXPECT_EQ(Green(canvas.Pixel(50, 300)), c.jump ? 255 : (160 + 640) * 255 / 800);

    // Released: it goes on from where it stood and ends 640 ms later.
    canvas.Run(624, 16);
    EXPECT_TRUE(canvas.scene.IsBusy());
    canvas.Run(16, 16);
    EXPECT_FALSE(canvas.scene.IsBusy());
    EXPECT_EQ(canvas.scene.Layers().background.currentScreen, 1);
  }
}

}  // namespace
}  // namespace advrun::testing
