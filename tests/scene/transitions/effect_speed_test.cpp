// The effect-speed rule over every transition family of the real scene: the frame time as it is,
// doubled at the fast setting, a jump to the end at the "none" setting or while the skip key is
// held, and the plain frame time during the ending whatever the setting and the key say.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

struct StepCase {
  EffectSpeed speed;
  bool skipKey;
  bool ending;
  int scaledMs;
  bool jump;
};

TEST(EffectSpeed, FrameStepFollowsTheSettingTheSkipKeyAndTheEnding) {
  using S = EffectSpeed;
  const StepCase cases[] = {
      {S::kNormal, false, false, 16, false}, {S::kDouble, false, false, 32, false},
      {S::kNone, false, false, 16, true},    {S::kNormal, true, false, 16, true},
      {S::kDouble, true, false, 32, true},   {S::kNormal, false, true, 16, false},
      {S::kDouble, false, true, 16, false},  {S::kNone, true, true, 16, false},
  };
  for (const StepCase& c : cases) {
    const EffectStep step = EffectStep::For(16, c.speed, c.skipKey, c.ending, 5000);
    SCOPED_TRACE(::testing::Message() << "speed " << static_cast<int>(c.speed) << " skip "
                                      << c.skipKey << " ending " << c.ending);
    EXPECT_EQ(step.frameMs, 16);
    EXPECT_EQ(step.scaledMs, c.scaledMs);
    EXPECT_EQ(step.jump, c.jump);
    EXPECT_EQ(step.nowMs, 5000u);
  }
}

// One family started on a prepared scene, and how its end shows.
struct Family {
  const char* name;
  std::function<void(StoryScene&)> start;
  std::function<void(const SceneCanvas&)> expectEnded;
};

void Prepare(SceneCanvas& canvas) {
  canvas.PaintBackground(0, std::vector<std::uint32_t>(800 * 600, 0xFFFF0000));
  canvas.PaintBackground(1, std::vector<std::uint32_t>(800 * 600, 0xFF0000FF));
  canvas.PaintCharacter(0, 0, CharacterBlock(0x00FF00, 0, 256));
  canvas.PaintCharacter(0, 1, CharacterBlock(0x00FF00, 256, 512));
  canvas.ShowCharacter(0, 1);
}

void ExpectNewBackground(const SceneCanvas& canvas) {
  EXPECT_EQ(canvas.Pixel(700, 50) & 0xFFFFFF, 0x0000FFu);
}
void ExpectNewCharacter(const SceneCanvas& canvas) {
  EXPECT_EQ(canvas.Pixel(100, 300) & 0xFFFFFF, 0xFF0000u);  // the old left half is gone
  EXPECT_EQ(canvas.Pixel(400, 300) & 0xFFFFFF, 0x00FF00u);  // the new right half is whole
}
void ExpectSceneInPlace(const SceneCanvas& canvas) {
  EXPECT_EQ(canvas.Pixel(700, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(canvas.Pixel(100, 300) & 0xFFFFFF, 0x00FF00u);
}

const Family kFamilies[] = {
    {"background change", [](StoryScene& s) { s.StartBackgroundChange(1000); },
     ExpectNewBackground},
    {"background scroll",
     [](StoryScene& s) { s.StartBackgroundScroll(BackgroundScroll::kLeft, 1000); },
     ExpectNewBackground},
    {"background wipe", [](StoryScene& s) { s.StartBackgroundWipe(1000); }, ExpectNewBackground},
    {"raster", [](StoryScene& s) { s.StartRaster(true, true, 20, 500, 1000); }, ExpectSceneInPlace},
    {"shake", [](StoryScene& s) { s.StartShake(Shake::kVertical, 1000); }, ExpectSceneInPlace},
    {"character change", [](StoryScene& s) { s.StartCharacterChange(1, 1000); },
     ExpectNewCharacter},
    {"character fade", [](StoryScene& s) { s.StartCharacterFade(1, 1000, true); },
     ExpectNewCharacter},
    {"character slide", [](StoryScene& s) { s.StartCharacterSlideIn(0, SlideEdge::kRight, 1, 8); },
     ExpectNewCharacter},
    {"character turn", [](StoryScene& s) { s.StartCharacterTurn(1, 1000); }, ExpectNewCharacter},
    {"white fade in", [](StoryScene& s) { s.StartScreenEffect(ScreenEffectKind::kWhiteIn, 1000); },
     ExpectSceneInPlace},
    {"page in", [](StoryScene& s) { s.StartScreenEffect(ScreenEffectKind::kPageIn, 1000); },
     ExpectNewBackground},
};

TEST(EffectSpeed, NoneOrTheSkipKeyEndsEveryFamilyOnItsFirstFrame) {
  for (const Family& family : kFamilies) {
    for (bool skipKey : {false, true}) {
      SCOPED_TRACE(::testing::Message() << family.name << (skipKey ? ", skip key" : ", none"));
      SceneCanvas canvas;
      Prepare(canvas);
      family.start(canvas.scene);
      ASSERT_TRUE(canvas.scene.IsBusy());
      canvas.Frame(16, skipKey ? EffectSpeed::kNormal : EffectSpeed::kNone, skipKey);
      EXPECT_FALSE(canvas.scene.IsBusy());
      canvas.Draw();
      family.expectEnded(canvas);
    }
  }
}

TEST(EffectSpeed, DuringTheEndingEveryFamilyRunsOnPlainTime) {
  for (const Family& family : kFamilies) {
    SCOPED_TRACE(family.name);
    SceneCanvas canvas;
    Prepare(canvas);
    family.start(canvas.scene);
    // The character change lasts half as long again as its number.
    const int lengthMs = std::string(family.name) == "character change" ? 1500 : 1000;
    // With the "none" setting and the skip key: still under way a frame before its time...
    canvas.Frame(16, EffectSpeed::kNone, true, /*ending=*/true);
    canvas.Run(lengthMs - 32, 16, EffectSpeed::kNone, true, /*ending=*/true);
    EXPECT_TRUE(canvas.scene.IsBusy());
    // ...and over within two frames after it.
    canvas.Run(48, 16, EffectSpeed::kNone, true, /*ending=*/true);
    EXPECT_FALSE(canvas.scene.IsBusy());
  }
}

TEST(EffectSpeed, DoubleSpeedRunsTheTimedFamiliesInHalfTheirTime) {
  for (const Family& family : kFamilies) {
    if (std::string(family.name) == "background wipe") continue;  // below
    SCOPED_TRACE(family.name);
    SceneCanvas canvas;
    Prepare(canvas);
    family.start(canvas.scene);
    canvas.Run(480, 16, EffectSpeed::kDouble);
    EXPECT_TRUE(canvas.scene.IsBusy());
    canvas.Run(32, 16, EffectSpeed::kDouble);
    // The character change lasts half as long again as its number: 1500 ms, 750 at double speed.
    if (std::string(family.name) == "character change") {
      EXPECT_TRUE(canvas.scene.IsBusy());
      canvas.Run(256, 16, EffectSpeed::kDouble);
    }
    EXPECT_FALSE(canvas.scene.IsBusy());
  }
}

TEST(EffectSpeed, DoubleSpeedClearsTheWipeInHalfTheTimeButItsCountdownRunsOnPlainTime) {
  SceneCanvas canvas;
  Prepare(canvas);
  canvas.scene.StartBackgroundWipe(755);
  canvas.Run(384, 16, EffectSpeed::kDouble);  // values fell by 768: every tile clear
  canvas.Draw();
  EXPECT_EQ(canvas.Pixel(792, 8) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(520, 300) & 0xFFFFFF, 0x0000FFu);
  EXPECT_TRUE(canvas.scene.IsBusy());
  canvas.Run(384, 16, EffectSpeed::kDouble);
  EXPECT_FALSE(canvas.scene.IsBusy());
}

}  // namespace
}  // namespace advrun::testing
