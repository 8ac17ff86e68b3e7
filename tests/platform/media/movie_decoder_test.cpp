/*
 * Tests MovieDecoder against a small generated movie: three seconds, each with its own colour,
 * with a tone in odd seconds and silence in even ones. ChooseFrame picks a picture by time in
 * milliseconds, ConvertChosenFrame copies it out, and ReadAudio reads sample frames at 44100 per
 * second. The worker and on-request threading modes go through the same checks. A last test feeds
 * broken inputs and requires each to be refused with a message or to reach its end within bounded
 * steps.
 */
#include "platform/media/movie_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/mpeg_encoder/test_movies.h"

namespace advrun::media {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Encoded once, on first use, and kept in a function-local static that all tests share.
const std::vector<std::uint8_t>& ThreeSecondMovie() {
  static const std::vector<std::uint8_t> movie = ColourSecondsMovie(3, kWidth, kHeight);
  return movie;
}

// Takes the bytes by value, so each decoder gets its own copy moved into a MemorySource.
std::unique_ptr<MovieDecoder> OpenBytes(
    std::vector<std::uint8_t> bytes, std::string* error,
    MovieDecoder::Threading threading = MovieDecoder::Threading::kWorker) {
  return MovieDecoder::Open(MemorySource(std::move(bytes)), error, threading);
}

// Pixels hold red in bits 16-23, green in 8-15 and blue in 0-7. Each channel must be within 23 of
// the wanted colour.
bool Near(std::uint32_t pixel, Rgb want) {
  const int r = static_cast<int>((pixel >> 16) & 0xFF);
  const int g = static_cast<int>((pixel >> 8) & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  return std::abs(r - want.r) < 24 && std::abs(g - want.g) < 24 && std::abs(b - want.b) < 24;
}

// Root mean square: near zero for silence, thousands for the tone.
double Rms(const std::vector<std::int16_t>& samples) {
  double sum = 0;
  for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The same answers whether a worker decodes ahead or the caller decodes on request.
class MovieDecoderThreadingTest : public testing::TestWithParam<MovieDecoder::Threading> {};

TEST_P(MovieDecoderThreadingTest, PicturesAndSoundFollowTheAskedTime) {
  ASSERT_FALSE(ThreeSecondMovie().empty());
  std::string error;
  auto decoder = OpenBytes(ThreeSecondMovie(), &error, GetParam());
  ASSERT_TRUE(decoder) << error;
  const MovieStreamInfo& info = decoder->Info();
  EXPECT_EQ(info.width, kWidth);
  EXPECT_EQ(info.height, kHeight);
  EXPECT_EQ(info.sampleRate, 44100);
  EXPECT_EQ(info.channels, 2);

  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  // Nothing chosen yet: nothing to convert.
  EXPECT_FALSE(decoder->ConvertChosenFrame(pixels.data(), kWidth * 4));
  for (int second = 0; second < 3; ++second) {
    // Asks for 500, 1500 and 2500 ms, the middle of each second, away from the colour changes.
    ASSERT_TRUE(decoder->ChooseFrame(second * 1000 + 500, true));
    ASSERT_TRUE(decoder->ConvertChosenFrame(pixels.data(), kWidth * 4));
    EXPECT_TRUE(Near(pixels[kWidth * kHeight / 2], SecondColour(second))) << "second " << second;
    // The top byte of each pixel is expected to be 0xFF.
    EXPECT_EQ(pixels[0] >> 24, 0xFFu);
  }
  // The same moment again: no newer picture to hand out.
  EXPECT_FALSE(decoder->ChooseFrame(2500, true));

  // Sound of second 2 (even: silence), read from where the pictures are.
  std::vector<std::int16_t> pcm(4410 * 2);
  // 2 * 44100 + 1000 = 89200 is 1000 frames into second 2. 4410 frames is a tenth of a second, and
  // pcm holds two channels per frame.
  EXPECT_EQ(decoder->ReadAudio(2 * 44100 + 1000, 4410, true, pcm.data()), 4410u);
  EXPECT_LT(Rms(pcm), 300.0);

  // Drain to the end: the end time is the length of the movie.
  while (!decoder->DecodingFinished()) decoder->ChooseFrame(100000, true);
  // The end may differ from 3000 ms by up to 120 ms.
  EXPECT_NEAR(static_cast<double>(decoder->EndTimeMs()), 3000.0, 120.0);
  EXPECT_FALSE(decoder->GaveUpWaiting());
}

INSTANTIATE_TEST_SUITE_P(BothThreadings, MovieDecoderThreadingTest,
                         testing::Values(MovieDecoder::Threading::kWorker,
                                         MovieDecoder::Threading::kOnRequest));

TEST(MovieDecoderTest, SoundOfOddSecondsIsTheTone) {
  std::string error;
  auto decoder = OpenBytes(ThreeSecondMovie(), &error);
  ASSERT_TRUE(decoder) << error;
  std::vector<std::int16_t> pcm(4410 * 2);
  // 22050 is the middle of second 0, which is silent; 44100 + 22050 is the middle of second 1,
  // which has the tone.
  decoder->ReadAudio(22050, 4410, true, pcm.data());
  EXPECT_LT(Rms(pcm), 300.0);
  decoder->ReadAudio(44100 + 22050, 4410, true, pcm.data());
  EXPECT_GT(Rms(pcm), 5000.0);
}

// Overwrites every 97th byte from a fifth of the way in with a fixed-seed sequence, so the start
// still decodes and each run damages the same bytes.
std::vector<std::uint8_t> Corrupted(std::vector<std::uint8_t> bytes) {
  std::uint32_t state = 12345;
  for (std::size_t i = bytes.size() / 5; i < bytes.size(); i += 97) {
    state = state * 1664525u + 1013904223u;
    bytes[i] = static_cast<std::uint8_t>(state >> 24);
  }
  return bytes;
}

// std::min keeps a size larger than the data from growing it.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
  bytes.resize(std::min(size, bytes.size()));
  return bytes;
}

// video true drops the video stream and false drops the audio stream; the table below expects both
// kinds to be refused.
std::vector<std::uint8_t> WithoutStream(bool video) {
  MpegMovieRecipe recipe = ColourSecondsRecipe(1, kWidth, kHeight);
  (video ? recipe.withVideo : recipe.withAudio) = false;
  return EncodeMpegMovie(recipe);
}

struct BrokenFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool opens;  // some damage still leaves a playable start
};

// Every broken file either is refused with a reason, or plays to an end in bounded time.
TEST(MovieDecoderTest, BrokenFilesAreRefusedOrEndWithoutHanging) {
  std::vector<std::uint8_t> noise(50000);
  std::uint32_t state = 7;
  // Fixed-seed pseudo-random bytes, the same on every run.
  for (auto& b : noise) b = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
  const std::vector<BrokenFile> files = {
      {"empty", {}, false},
      {"noise", noise, false},
      {"png header", png, false},
      {"first 64 bytes", Truncated(ThreeSecondMovie(), 64), false},
      {"no audio", WithoutStream(false), false},
      {"no video", WithoutStream(true), false},
      {"truncated to a third", Truncated(ThreeSecondMovie(), ThreeSecondMovie().size() / 3), true},
      {"corrupted after the start", Corrupted(ThreeSecondMovie()), true},
  };
  for (const BrokenFile& file : files) {
    SCOPED_TRACE(file.name);
    std::string error;
    auto decoder = OpenBytes(file.bytes, &error);
    if (!file.opens) {
      EXPECT_FALSE(decoder);
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(decoder) << error;
    std::vector<std::uint32_t> pixels(decoder->Info().width * decoder->Info().height);
    std::vector<std::int16_t> pcm(1024 * 2);
    std::int64_t t = 0;
    // Steps 40 ms at a time through up to 60 s of movie time, reading 1024 sound frames at the
    // matching sample position each step.
    for (; t < 60000; t += 40) {
      if (decoder->ChooseFrame(t, true)) {
        decoder->ConvertChosenFrame(pixels.data(), decoder->Info().width * 4);
      }
      decoder->ReadAudio(t * 44100 / 1000, 1024, true, pcm.data());
      // Stop once decoding is finished and the clock has passed the end; reaching 60000 means it
      // never ended and fails the next check.
      if (decoder->DecodingFinished() && t > decoder->EndTimeMs()) break;
    }
    EXPECT_LT(t, 60000);
    // Damage must not stretch the end past 3200 ms.
    EXPECT_LE(decoder->EndTimeMs(), 3200);
  }
}

}  // namespace
}  // namespace advrun::media
