// A clickable block in whole headless runs: the arrow keys move the pointer onto a region (2
// pixels a 16 ms frame, never past x 790) and Enter chooses the region under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/title_run.h"

namespace advrun::testing {
namespace {

// No region left of x 398, region A from there to 699, B from 700 to 790, C beyond.
std::vector<std::uint8_t> MaskPng() {
  std::vector<std::uint32_t> pixels(800 * 600, 0);
  for (int y = 0; y < 600; ++y) {
    for (int x = 398; x < 800; ++x) {
      pixels[static_cast<std::size_t>(y) * 800 + x] =
          x < 700 ? 0xFFFF0000u : (x <= 790 ? 0xFF00FF00u : 0xFF0000FFu);
    }
  }
  return EncodePngArgb(800, 600, pixels.data(), true);
}

class ClickableRun : public TitleRun {
 protected:
  void SetUp() override {
    TitleRun::SetUp();
    extraEntries = {{"CLICKABLE\\mask.png", MaskPng()},
                    GameFolder::TextEntry("SCP\\spots.scp",
                                          "@clickable mask.png,1,1,1\nA0[\n]\nB0[\n]\nC0[\n]\n")};
    extraArgs = {"--script", "spots"};
  }
};

TEST_F(ClickableRun, ArrowKeysMoveThePointerOntoARegionAndEnterChoosesIt) {
  // Enter where the pointer was put chooses nothing; one frame of Right moves it onto A.
  const RunOutcome run =
      Play("", "2 move 396 300\n5 key enter\n8 down right\n9 up right\n12 key enter\n", 16);
  EXPECT_EQ(Count(run.log, "@clickable : A0 execute"), 1);
  EXPECT_EQ(Count(run.log, "execute"), 1);
}

TEST_F(ClickableRun, TheKeyboardPointerStopsTenPixelsInsideThePicture) {
  // Held long enough to cross the picture: it stops at x 790, which is still region B.
  const RunOutcome run = Play("", "2 move 700 300\n3 down right\n100 up right\n104 key enter\n", 108);
  EXPECT_EQ(Count(run.log, "@clickable : B0 execute"), 1);
  EXPECT_EQ(Count(run.log, "C0 execute"), 0);
}

}  // namespace
}  // namespace advrun::testing
