#include "movie/movie_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/virtual_audio_sink.h"
#include "platform/render/renderer.h"
#include "tools/mpeg_encoder/test_movies.h"

namespace advrun {
namespace {

bool Near(std::uint32_t pixel, Rgb want) {
  const int r = static_cast<int>((pixel >> 16) & 0xFF);
  const int g = static_cast<int>((pixel >> 8) & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  return std::abs(r - want.r) < 24 && std::abs(g - want.g) < 24 && std::abs(b - want.b) < 24;
}

// The second whose colour a pixel shows, or -1.
int SecondOf(std::uint32_t pixel, int seconds) {
  for (int s = 0; s < seconds; ++s) {
    if (Near(pixel, SecondColour(s))) return s;
  }
  return -1;
}

class MoviePlayerTest : public ::testing::Test {
 protected:
  std::unique_ptr<render::Renderer> renderer_ = render::CreateSoftRenderer();
  GraphicsContext graphics_{renderer_.get()};
  audio::VirtualAudioSink sink_;
  CMoviePlayer player_;

  CMoviePlayer::Output Headless() { return {&sink_, true}; }
  // One game frame: the sink plays the frame's sound first, as the game's frame step does.
  void Frame(std::uint32_t ms) {
    sink_.Advance(ms);
    player_.Advance(ms);
  }
  // The player drawn over a black frame, as the screen shows it.
  const std::vector<std::uint32_t>& DrawnFrame() {
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
    player_.Draw(graphics_);
    renderer_->EndFrame();
    EXPECT_TRUE(renderer_->ReadFrame(frame_));
    return frame_;
  }

 private:
  std::vector<std::uint32_t> frame_;
};

TEST_F(MoviePlayerTest, ShowsThePictureOfTheMomentAndEndsWithTheStream) {
  ASSERT_EQ(player_.OpenBytes(graphics_, ColourSecondsMovie(3, 320, 240), true, 98, Headless()), 0);
  // A 320 x 240 picture lies in 512 x 256 textures.
  EXPECT_EQ(player_.Texture().textureWidth, 512);
  EXPECT_EQ(player_.Texture().textureHeight, 256);
  EXPECT_FLOAT_EQ(player_.uMax, 0.625f);
  EXPECT_FLOAT_EQ(player_.vMax, 0.9375f);
  player_.Run();
  int endedAt = -1;
  for (int ms = 16; ms <= 4000; ms += 16) {
    Frame(16);
    if (ms % 1000 == 496) {  // mid-second: the colour of that second fills the screen
      const std::vector<std::uint32_t>& frame = DrawnFrame();
      for (const int at : {0, 400 * 800 + 300, 599 * 800 + 799}) {
        EXPECT_TRUE(Near(frame[at], SecondColour(ms / 1000))) << "at " << ms << " pixel " << at;
      }
    }
    if (player_.PollEnd() == -1) {
      endedAt = ms;
      break;
    }
  }
  EXPECT_GE(endedAt, 3000);
  EXPECT_LE(endedAt, 3100);
  EXPECT_FALSE(player_.IsRunning());
}

TEST_F(MoviePlayerTest, RunAgainStartsFromTheBeginning) {
  ASSERT_EQ(player_.OpenBytes(graphics_, ColourSecondsMovie(2, 64, 48), true, 98, Headless()), 0);
  player_.Run();
  for (int i = 0; i < 80; ++i) Frame(16);
  EXPECT_EQ(SecondOf(DrawnFrame()[0], 2), 1);
  player_.Run();
  Frame(16);
  EXPECT_EQ(SecondOf(DrawnFrame()[0], 2), 0);
}

// Over a minute the picture and the sound heard with it stay within one movie frame (40 ms): the
// second the colour changes and the second the tone switches are compared at every boundary.
TEST_F(MoviePlayerTest, PictureAndSoundDoNotDriftOverAMinute) {
  constexpr int kSeconds = 60;
  ASSERT_EQ(player_.OpenBytes(graphics_, ColourSecondsMovie(kSeconds, 64, 48), true, 98,
                              Headless()),
            0);
  sink_.SetCapture(true);
  player_.Run();
  sink_.TakeCaptured();
  std::vector<double> pictureSwitchMs(kSeconds, -1.0);
  std::vector<double> toneSwitchMs(kSeconds, -1.0);
  int shownSecond = 0;
  std::uint64_t picturesSeen = 0;
  bool toneOn = false;
  double audioMs = 0;
  for (int ms = 16; ms <= (kSeconds + 1) * 1000 && player_.PollEnd() == 0; ms += 16) {
    Frame(16);
    const std::vector<std::int16_t> heard = sink_.TakeCaptured();
    // The tone's on/off edges in 1 ms windows of what the sink just played.
    const std::size_t perMs = 2 * 44100 / 1000;
    for (std::size_t w = 0; w + perMs <= heard.size(); w += perMs, audioMs += 1.0) {
      int peak = 0;
      for (std::size_t i = w; i < w + perMs; ++i) peak = std::max(peak, std::abs(heard[i]));
      const bool on = peak > 3000;
      const int second = static_cast<int>(std::lround(audioMs / 1000.0));
      if (on != toneOn && second > 0 && second < kSeconds && toneSwitchMs[second] < 0) {
        toneSwitchMs[second] = audioMs;
      }
      toneOn = on;
    }
    // The screen changes only when a new picture is shown: drawn only then (a minute of frames).
    if (player_.Texture().frameCount == picturesSeen) continue;
    picturesSeen = player_.Texture().frameCount;
    const int second = SecondOf(DrawnFrame()[0], 8);
    if (second >= 0 && second != shownSecond % 8) {
      ++shownSecond;
      if (shownSecond < kSeconds) pictureSwitchMs[shownSecond] = ms;
    }
  }
  int compared = 0;
  for (int s = 1; s < kSeconds; ++s) {
    if (pictureSwitchMs[s] < 0 || toneSwitchMs[s] < 0) continue;
    ++compared;
    EXPECT_LE(std::abs(pictureSwitchMs[s] - toneSwitchMs[s]), 40.0 + 16.0) << "second " << s;
  }
  EXPECT_GE(compared, kSeconds - 2);
}

TEST_F(MoviePlayerTest, BrokenBytesAreRefusedWithoutTextures) {
  EXPECT_LT(player_.OpenBytes(graphics_, std::vector<std::uint8_t>(4096, 0x47), true, 98,
                              Headless()),
            0);
  EXPECT_FALSE(player_.IsOpen());
  EXPECT_FALSE(player_.Texture().GetDisplayTexture()->IsValid());
}

TEST(MovieAttenuationTest, FollowsTheGamesCurve) {
  EXPECT_EQ(MovieAttenuation(99), 0);
  EXPECT_EQ(MovieAttenuation(150), 0);
  EXPECT_EQ(MovieAttenuation(0), -9210);
  EXPECT_EQ(MovieAttenuation(-5), -9210);
  EXPECT_EQ(MovieAttenuation(49), -1386);
}

}  // namespace
}  // namespace advrun
