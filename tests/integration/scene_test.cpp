// The scene in whole headless runs: pictures from bg.pkd and chr.pkd on screen, transitions
// caught half-way and at their end in the screenshot of the run's last frame.
#include <gtest/gtest.h>

#include "integration/story_run.h"

namespace advrun::testing {
namespace {

constexpr std::uint32_t kRed = 0xFFC02020;
constexpr std::uint32_t kBlue = 0xFF2040C0;
constexpr std::uint32_t kGreen = 0xFF20C040;

// A 512x600 character: a green body from x 200 to 311 and y 100 down, transparent elsewhere.
std::vector<std::uint8_t> Figure() {
  std::vector<std::uint32_t> pixels(512 * 600, 0);
  for (int y = 100; y < 600; ++y) {
    for (int x = 200; x < 312; ++x) pixels[static_cast<std::size_t>(y) * 512 + x] = kGreen;
  }
  return EncodePngArgb(512, 600, pixels.data(), true);
}

int Channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

class SceneRun : public StoryRun {
 protected:
  void SetUp() override {
    StoryRun::SetUp();
    backgrounds = {{"BG\\red.png", PlainPng(800, 600, kRed)},
                   {"BG\\blue.png", PlainPng(800, 600, kBlue)}};
    characters = {{"CHR\\girl.png", Figure()}};
  }

  // The last frame of `frames` frames of `script`, at the pixel (x, y).
  std::uint32_t PixelAfter(const std::string& script, int frames, int x, int y) {
    Run(script + "@wait 100000\n", "", frames, 7, "shot.png");
    return ScreenshotPixel("shot.png", x, y) | 0xFF000000;
  }
};

// Frame 0 loads, frame 1 shows: each of these commands ends its step.
const std::string kRedShown = "@bg_load red.png\n@bg_change 1\n";

TEST_F(SceneRun, ALoadChangesNothingUntilTheChange) {
  EXPECT_EQ(PixelAfter("@bg_load red.png\n", 3, 400, 100), 0xFF000000u);
  EXPECT_EQ(PixelAfter(kRedShown, 3, 400, 100), kRed);
  // A picture that is not in the package leaves the shown one and says why.
  const auto lines = Run(kRedShown + "@bg_load none.png\n@bg_change 1\n@wait 100000\n", "", 6, 7);
  EXPECT_TRUE(Has(lines, "@bg_load failed. channel0 : none.png"));
}

TEST_F(SceneRun, CrossFadeBlendsHalfWayAndEndsOnTheNewPicture) {
  // The change starts on frame 3 and lasts 320 ms: 20 frames of 16 ms.
  const std::string change = kRedShown + "@bg_load blue.png\n@bg_change 320\n";
  const std::uint32_t half = PixelAfter(change, 14, 400, 100);
  EXPECT_GT(Channel(half, 16), 0x40) << std::hex << half;  // still some red
  EXPECT_LT(Channel(half, 16), 0xA0) << std::hex << half;
  EXPECT_GT(Channel(half, 0), 0x60) << std::hex << half;  // and already some blue
  EXPECT_LT(Channel(half, 0), 0xB0) << std::hex << half;
  EXPECT_EQ(PixelAfter(change, 30, 400, 100), kBlue);
}

TEST_F(SceneRun, ACharacterStandsAtItsPositionWithItsShadow) {
  // Position 2 puts the picture's left edge at x 144: the body covers x 344-455.
  const std::string shown = kRedShown + "@chr_load A,girl.png\n@chr_setpos A,2\n@chr_fade_in A,1\n";
  const std::uint32_t body = PixelAfter(shown, 8, 350, 300);
  EXPECT_EQ(body, kGreen);
  EXPECT_EQ(PixelAfter(shown, 8, 340, 300), kRed);
  // The shadow lies 8 pixels right and below, darkening the background at half alpha.
  const std::uint32_t shadow = PixelAfter(shown, 8, 460, 300);
  EXPECT_LT(Channel(shadow, 16), Channel(kRed, 16));
  EXPECT_GT(Channel(shadow, 16), 0x20);
  EXPECT_EQ(PixelAfter(shown, 8, 470, 300), kRed);
}

TEST_F(SceneRun, ASlideMovesInFromTheLeftAndStopsAtItsPosition) {
  // From x -512 to 144 at speed 10: (656 / 10) x 10 = 650 ms. After 320 ms of it the picture's
  // left edge is near x -189, so the body covers about x 11-122.
  const std::string slide = kRedShown + "@chr_load A,girl.png\n@chr_slide_in A,left,2,10\n";
  EXPECT_EQ(PixelAfter(slide, 24, 67, 300), kGreen);
  EXPECT_EQ(PixelAfter(slide, 24, 350, 300), kRed);
  EXPECT_EQ(PixelAfter(slide, 60, 350, 300), kGreen);
  EXPECT_EQ(PixelAfter(slide, 60, 67, 300), kRed);
}

TEST_F(SceneRun, APageOutLeavesTheFrameBlackWithAnEmptyTextWindow) {
  const std::string script = kRedShown + "@text,0 {\nあ\n}\n@effect_page_out 100\n" + Marker(1);
  const auto lines = Run(script + "@wait 100000\n", "6 click 400 300\n", 30, 7, "shot.png");
  ASSERT_TRUE(Has(lines, Passed(1)));
  EXPECT_EQ(ScreenshotPixel("shot.png", 400, 100) | 0xFF000000, 0xFF000000u);
  EXPECT_EQ(ScreenshotPixel("shot.png", 400, 520) | 0xFF000000, 0xFF000000u);  // no text window
  // The window stays shown under the cover: after the "in" effect the next page shows over the
  // scene without the script showing the window again.
  const std::string outAndIn =
      kRedShown + "@effect_page_out 32\n@effect_page_in 32\n" + Marker(2) + "@text,0 {\nあ\n}\n";
  const auto inLines = Run(outAndIn, "", 40, 7, "in.png");
  ASSERT_TRUE(Has(inLines, Passed(2)));
  EXPECT_NE(ScreenshotPixel("in.png", 400, 520) | 0xFF000000, 0xFF000000u);  // the window
  // A white "in" effect ends on a clear frame.
  EXPECT_EQ(PixelAfter(kRedShown + "@effect_white_out 32\n@effect_white_in 32\n", 12, 400, 100),
            kRed);
}

}  // namespace
}  // namespace advrun::testing
