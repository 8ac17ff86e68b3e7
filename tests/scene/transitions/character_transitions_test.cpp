// The character change, fade, slide and turn of the real scene, drawn into the CPU renderer over
// a black background on a fixed clock: (parameters, elapsed) -> alphas and places seen, and done.
#include <gtest/gtest.h>

#include <algorithm>

#include "scene/transitions/scene_canvas.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Where pixels whose channel at `shift` is lit stand in the frame (empty when there are none).
struct Box {
  int left = 800, top = 600, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

Box LitBox(const SceneCanvas& canvas, int shift) {
  Box box;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (((canvas.Pixel(x, y) >> shift) & 255) < 128) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// The part of the frame a 512x600 picture placed at (x, y) covers.
Box Placed(int x, int y) {
  Box box{std::max(x, 0), std::max(y, 0), std::min(x + 511, 799), std::min(y + 599, 599)};
  if (box.left > box.right || box.top > box.bottom) return Box{};
  return box;
}

void ExpectBox(const Box& actual, const Box& expected, int tolerance = 0) {
  if (expected.Empty()) {
    EXPECT_TRUE(actual.Empty()) << "seen at " << actual.left << "," << actual.top;
    return;
  }
  EXPECT_NEAR(actual.left, expected.left, tolerance);
  EXPECT_NEAR(actual.right, expected.right, tolerance);
  EXPECT_NEAR(actual.top, expected.top, tolerance);
  EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
}

struct ChangeCase {
  int durationMs;
  int elapsedMs;  // in 10 ms frames
  int oldAlpha;
  int newAlpha;
  bool done;
};

TEST(CharacterChange, NewPictureFadesInThenTheOldOneFadesOutUnderItInHalfTheTime) {
  // Old picture (buffer 0): green on the left half; new picture (buffer 1): blue on the right
  // half, so each alpha is read on its own. Phase 1: new = 255 - t1 x 255 / N; then phase 2:
  // old = t2 x 255 / (N / 2). A change of 1000 ms lasts 1500 ms in all.
  const ChangeCase cases[] = {
      {1000, 0, 255, 0, false},      {1000, 500, 255, 128, false},  {1000, 990, 255, 253, false},
      {1000, 1000, 255, 255, false}, {1000, 1250, 127, 255, false}, {1000, 1490, 5, 255, false},
      {1000, 1500, 0, 255, true},    {400, 300, 255, 192, false},   {400, 500, 127, 255, false},
      {400, 600, 0, 255, true},      {0, 10, 0, 255, true},         {1, 10, 0, 255, true},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.durationMs << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    canvas.PaintCharacter(0, 0, CharacterBlock(kGreen, 0, 256));
    canvas.PaintCharacter(0, 1, CharacterBlock(kBlue, 256, 512));
    canvas.ShowCharacter(0, 1);
    canvas.scene.StartCharacterChange(1, c.durationMs);
    canvas.Run(c.elapsedMs);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    EXPECT_EQ(Green(canvas.Pixel(100, 300)), c.oldAlpha);
    EXPECT_EQ(Blue(canvas.Pixel(400, 300)), c.newAlpha);
    if (c.done) {
      EXPECT_EQ(canvas.scene.Layers().characters[0].currentBuffer, 1);
    }
  }
}

TEST(CharacterChange, OnlyTheNamedSlotsChange) {
  SceneCanvas canvas;
  for (int slot = 0; slot < 3; ++slot) {
    canvas.PaintCharacter(slot, 0, CharacterBlock(kGreen, 0, 100));
    canvas.PaintCharacter(slot, 1, CharacterBlock(kBlue, 0, 100));
  }
  canvas.ShowCharacter(0, 1);
  canvas.ShowCharacter(2, 4);
  canvas.scene.StartCharacterChange(0b100, 200);  // "C" only
  canvas.Run(150);
  canvas.Draw();
  EXPECT_EQ(canvas.Pixel(50, 300) & 0xFFFFFF, kGreen);  // slot A as it stands
  EXPECT_GT(Blue(canvas.Pixel(376 + 50, 300)), 0);      // slot C half-way
  canvas.Run(150);
  EXPECT_FALSE(canvas.scene.IsBusy());
  EXPECT_EQ(canvas.scene.Layers().characters[0].currentBuffer, 0);
  EXPECT_EQ(canvas.scene.Layers().characters[1].currentBuffer, 0);
  EXPECT_FALSE(canvas.scene.Layers().characters[1].visible);
  EXPECT_EQ(canvas.scene.Layers().characters[2].currentBuffer, 1);
}

struct FadeCase {
  bool fadeIn;
  int durationMs;
  int elapsedMs;  // in 16 ms frames
  int alpha;
  bool done;
};

TEST(CharacterFade, AlphaFollowsTheElapsedTimeAndAFadeOutHidesTheSlot) {
  // In: alpha = elapsed x 255 / N on the newly loaded buffer; out: 255 - elapsed x 255 / N,
  // truncated, on the shown one.
  const FadeCase cases[] = {
      {true, 1000, 0, 0, false},     {true, 1000, 16, 4, false},     {true, 1000, 400, 102, false},
      {true, 1000, 992, 252, false}, {true, 1000, 1008, 255, true},  {false, 1000, 0, 255, false},
      {false, 1000, 16, 250, false}, {false, 1000, 400, 153, false}, {false, 1000, 992, 2, false},
      {false, 1000, 1008, 0, true},  {true, 0, 16, 255, true},       {false, 0, 16, 0, true},
      {false, 300, 96, 173, false},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.fadeIn ? "in " : "out ") << c.durationMs
                                      << " ms, after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    canvas.PaintCharacter(0, 0, CharacterBlock(kWhite));
    canvas.PaintCharacter(0, 1, CharacterBlock(kWhite));
    canvas.ShowCharacter(0, 2);
    canvas.scene.StartCharacterFade(1, c.durationMs, c.fadeIn);
    canvas.Run(c.elapsedMs, 16);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    EXPECT_EQ(Green(canvas.Pixel(400, 300)), c.alpha);
    const CharacterSlot& slot = canvas.scene.Layers().characters[0];
    EXPECT_EQ(slot.currentBuffer, c.fadeIn ? 1 : 0);
    EXPECT_EQ(slot.visible, c.fadeIn || !c.done);
  }
}

enum class Kind { kIn, kOut, kMove };

struct SlideCase {
  Kind kind;
  SlideEdge edge;
  int position;  // slide in and move: the target; slide out: where the slot stands
  int speed;
  int elapsedMs;  // in 1 ms steps, so the table reads in milliseconds
  int x, y;       // where the picture stands
  bool done;
};

TEST(CharacterSlide, PlaceFollowsTheInterpolationAndTheDurationIsDistanceOverSpeedTimesTen) {
  using E = SlideEdge;
  // x of the positions: -86, 0, 144, 288, 376. Placement: start + elapsed x |distance| / total,
  // in floating point, truncated, never past the target.
  const SlideCase cases[] = {
      // In from the left to 144 at 10: 656 pixels in 650 ms.
      {Kind::kIn, E::kLeft, 2, 10, 0, -512, 0, false},
      {Kind::kIn, E::kLeft, 2, 10, 300, -209, 0, false},
      {Kind::kIn, E::kLeft, 2, 10, 649, 142, 0, false},
      {Kind::kIn, E::kLeft, 2, 10, 650, 144, 0, true},
      {Kind::kIn, E::kRight, 2, 10, 300, 497, 0, false},
      // In from the top starts at y 600; from the bottom at -608.
      {Kind::kIn, E::kTop, 1, 6, 333, 0, 400, false},
      {Kind::kIn, E::kTop, 1, 6, 1000, 0, 0, true},
      {Kind::kIn, E::kBottom, 1, 8, 380, 0, -304, false},
      // Out over the top ends at -608 (not 600), over the bottom at 608.
      {Kind::kOut, E::kTop, 1, 8, 380, 0, -304, false},
      {Kind::kOut, E::kBottom, 1, 8, 380, 0, 304, false},
      {Kind::kOut, E::kLeft, 3, 8, 250, 88, 0, false},
      {Kind::kOut, E::kRight, 3, 8, 320, 544, 0, false},
      // Move from x 0 to x 288 at 4 lasts 720 ms.
      {Kind::kMove, E::kLeft, 3, 4, 360, 144, 0, false},
      {Kind::kMove, E::kLeft, 3, 4, 719, 287, 0, false},
      {Kind::kMove, E::kLeft, 3, 4, 720, 288, 0, true},
      // A speed of 0 arrives on the first frame.
      {Kind::kIn, E::kLeft, 2, 0, 1, 144, 0, true},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "kind " << static_cast<int>(c.kind) << " edge " << static_cast<int>(c.edge)
                 << " speed " << c.speed << ", after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    canvas.PaintCharacter(0, 0, CharacterBlock(kWhite));
    canvas.PaintCharacter(0, 1, CharacterBlock(kWhite));
    switch (c.kind) {
      case Kind::kIn:
        canvas.scene.SetCharacterShadow(0, false);
        canvas.scene.StartCharacterSlideIn(0, c.edge, c.position, c.speed);
        break;
      case Kind::kOut:
        canvas.ShowCharacter(0, c.position);
        canvas.scene.StartCharacterSlideOut(0, c.edge, c.speed);
        break;
      case Kind::kMove:
        canvas.ShowCharacter(0, 1);
        canvas.scene.StartCharacterMove(0, c.position, c.speed);
        break;
    }
    canvas.Run(c.elapsedMs, 1);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    ExpectBox(LitBox(canvas, 8), Placed(c.x, c.y));
  }
}

TEST(CharacterSlide, ASlotThatSlidOutShowsNothingAfterwards) {
  SceneCanvas canvas;
  canvas.PaintCharacter(0, 0, CharacterBlock(kWhite));
  canvas.PaintCharacter(0, 1, CharacterBlock(kWhite));
  canvas.ShowCharacter(0, 2);
  canvas.scene.StartCharacterSlideOut(0, SlideEdge::kTop, 8);  // 760 ms
  canvas.Run(760);
  canvas.Draw();
  EXPECT_FALSE(canvas.scene.IsBusy());
  EXPECT_TRUE(LitBox(canvas, 8).Empty());
  // Still nothing when the slot is shown again in place.
  canvas.scene.SetCharacterVisible(0, true);
  canvas.Draw();
  EXPECT_TRUE(LitBox(canvas, 8).Empty());
}

struct TurnCase {
  int elapsedMs;
  Box oldSeen, newSeen;
  bool done;
};

TEST(CharacterTurn, NarrowsToAnEdgeThenWidensWithTheNewPictureAndEndsOnIt) {
  // 400 ms on a slot at x 0: the width follows |cos| of the turn, about the picture's centre.
  const Box none;
  const Box quarter{75, 0, 436, 599};  // 512 x cos(45 degrees) wide
  const TurnCase cases[] = {
      {0, Placed(0, 0), none, false},
      {100, quarter, none, false},
      {300, none, quarter, false},
      {400, none, Placed(0, 0), true},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "after " << c.elapsedMs << " ms");
    SceneCanvas canvas;
    canvas.PaintCharacter(0, 0, CharacterBlock(kGreen));
    canvas.PaintCharacter(0, 1, CharacterBlock(kBlue));
    canvas.ShowCharacter(0, 1);
    canvas.scene.StartCharacterTurn(1, 400);
    canvas.Run(c.elapsedMs);
    canvas.Draw();
    EXPECT_EQ(canvas.scene.IsBusy(), !c.done);
    ExpectBox(LitBox(canvas, 8), c.oldSeen, 1);
    ExpectBox(LitBox(canvas, 0), c.newSeen, 1);
  }
}

TEST(CharacterTurn, TurnsTheNamedSlotsOnlyAndAZeroDurationEndsOnTheFirstFrame) {
  SceneCanvas canvas;
  for (int slot = 0; slot < 3; ++slot) {
    canvas.PaintCharacter(slot, 0, CharacterBlock(kGreen));
    canvas.PaintCharacter(slot, 1, CharacterBlock(kBlue));
    canvas.ShowCharacter(slot, 2);
  }
  canvas.scene.StartCharacterTurn(0b101, 0);  // "AC"
  EXPECT_TRUE(canvas.scene.IsBusy());
  canvas.Run(16, 16);
  EXPECT_FALSE(canvas.scene.IsBusy());
  const auto& slots = canvas.scene.Layers().characters;
  EXPECT_EQ(slots[0].currentBuffer, 1);
  EXPECT_EQ(slots[1].currentBuffer, 0);
  EXPECT_EQ(slots[2].currentBuffer, 1);
}

}  // namespace
}  // namespace advrun::testing
