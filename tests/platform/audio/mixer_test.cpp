/*
 * Checks the software mixer end to end. Each test creates buffers from the mixer, fills them with
 * raw bytes, starts them with Play and pulls interleaved stereo 16-bit output through Mix, then
 * compares samples, playing state and cursor.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace advrun::audio {
namespace {

// Copies the samples in the host's byte order, two bytes each, since buffers are filled with raw
// bytes.
std::vector<std::uint8_t> Bytes16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out(samples.size() * 2);
  std::memcpy(out.data(), samples.data(), out.size());
  return out;
}

std::shared_ptr<PcmBuffer> MakeBuffer(Mixer& mixer, const PcmFormat& format,
                                      const std::vector<std::int16_t>& samples) {
  auto bytes = Bytes16(samples);
  auto buffer = mixer.CreateBuffer(format, bytes.size());
  EXPECT_TRUE(buffer);
  EXPECT_TRUE(buffer->Write(0, bytes.data(), bytes.size()));
  return buffer;
}

// Output is interleaved stereo, frames * 2 samples, even when the sources are mono.
std::vector<std::int16_t> Mix(Mixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

// Values stay within -15000..14999; for example i = 3 at scale 7 gives 21 - 15000 = -14979.
std::vector<std::int16_t> Ramp(std::size_t n, int scale) {
  std::vector<std::int16_t> v(n);
  for (std::size_t i = 0; i < n; ++i)
    v[i] = static_cast<std::int16_t>((static_cast<int>(i) * scale) % 30000 - 15000);
  return v;
}

TEST(MixerTest, SameRateStereoPlaysOnceSampleExactThenStops) {
  Mixer mixer(44100);
  const auto samples = Ramp(2 * 1000, 7);
  auto buffer = MakeBuffer(mixer, {2, 44100, 16}, samples);
  buffer->Play(false);
  // 1000 stereo frames of sound, then 200 frames past the end that must be silence.
  const auto out = Mix(mixer, 1200);
  for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(out[i], samples[i]) << i;
  for (std::size_t i = samples.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
  EXPECT_FALSE(buffer->IsPlaying());
  // A finished one-shot buffer stops and its cursor returns to the start.
  EXPECT_EQ(buffer->GetCurrentPosition(), 0u);
}

TEST(MixerTest, LoopingMonoBufferWrapsWithoutAGap) {
  Mixer mixer(22050);
  const auto samples = Ramp(1000, 13);
  auto buffer = MakeBuffer(mixer, {1, 22050, 16}, samples);
  buffer->Play(true);
  // 2500 frames cross the 1000-frame loop end twice, and each mono sample is copied to both
  // channels.
  const auto out = Mix(mixer, 2500);
  for (std::size_t i = 0; i < 2500; ++i) {
    ASSERT_EQ(out[2 * i], samples[i % 1000]) << i;
    ASSERT_EQ(out[2 * i + 1], samples[i % 1000]) << i;
  }
  EXPECT_TRUE(buffer->IsPlaying());
}

TEST(MixerTest, VolumeScalesInHundredthsOfADecibel) {
  struct Case {
    long volume;
    double gain;
  };
  for (const Case& c : {Case{0, 1.0}, Case{-600, std::pow(10.0, -0.3)}, Case{-2000, 0.1},
                        Case{-10000, 0.0}, Case{-20000, 0.0}, Case{500, 1.0}}) {
    Mixer mixer(8000);
    auto buffer = MakeBuffer(mixer, {1, 8000, 16}, std::vector<std::int16_t>(100, 20000));
    buffer->SetVolume(c.volume);
    buffer->Play(false);
    const auto out = Mix(mixer, 10);
    EXPECT_NEAR(out[0], 20000 * c.gain, 1.0) << c.volume;
    EXPECT_GE(buffer->GetVolume(), -10000);
    EXPECT_LE(buffer->GetVolume(), 0);
  }
}

TEST(MixerTest, OverlappingLoudBuffersSaturateInsteadOfWrapping) {
  Mixer mixer(8000);
  auto a = MakeBuffer(mixer, {1, 8000, 16}, std::vector<std::int16_t>(50, 30000));
  auto b = MakeBuffer(mixer, {1, 8000, 16}, std::vector<std::int16_t>(50, 30000));
  auto c = MakeBuffer(mixer, {1, 8000, 16}, std::vector<std::int16_t>(100, -32768));
  a->Play(false);
  b->Play(false);
  auto out = Mix(mixer, 10);
  // 30000 + 30000 = 60000 clamps to 32767.
  EXPECT_EQ(out[0], 32767);
  a->Stop();
  b->Stop();
  // c was created earlier but only joins the mix now, after a and b stopped, so the negative sum
  // is tested alone.
  c->Play(false);
  auto d = MakeBuffer(mixer, {1, 8000, 16}, std::vector<std::int16_t>(100, -32768));
  d->Play(false);
  out = Mix(mixer, 10);
  EXPECT_EQ(out[0], -32768);
}

TEST(MixerTest, ResamplesToTheDeviceRateWithLinearInterpolation) {
  Mixer mixer(44100);
  std::vector<std::int16_t> samples(100);
  for (int i = 0; i < 100; ++i)
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i * 100);
  auto buffer = MakeBuffer(mixer, {1, 22050, 16}, samples);
  buffer->Play(false);
  // Source frames advance by 22050 / 44100 = 0.5 per device frame. Device frame 51 lands at source
  // 25.5, between 2500 and 2600, giving 2550; only left samples are checked.
  const auto out = Mix(mixer, 210);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2 * 1], 50);  // halfway between 0 and 100
  EXPECT_EQ(out[2 * 2], 100);
  EXPECT_EQ(out[2 * 51], 2550);
  // 100 source frames last 200 device frames, then silence.
  EXPECT_EQ(out[2 * 198], 9900);
  EXPECT_EQ(out[2 * 205], 0);
  EXPECT_FALSE(buffer->IsPlaying());
}

TEST(MixerTest, EightBitSamplesAreUnsigned) {
  Mixer mixer(8000);
  const std::uint8_t data[4] = {0x80, 0xFF, 0x00, 0x80};
  auto buffer = mixer.CreateBuffer({1, 8000, 8}, sizeof(data));
  ASSERT_TRUE(buffer);
  buffer->Write(0, data, sizeof(data));
  buffer->Play(false);
  const auto out = Mix(mixer, 4);
  // Unsigned 8-bit samples are recentred on 0x80 and scaled by 256: 0xFF gives 127 * 256 and 0x00
  // gives -128 * 256.
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[2], 127 * 256);
  EXPECT_EQ(out[4], -128 * 256);
}

TEST(MixerTest, NotificationsFireWhenTheCursorReachesTheirOffsets) {
  Mixer mixer(1000);
  const PcmFormat format{1, 1000, 16};
  auto buffer = mixer.CreateBuffer(format, 2 * 100);  // 100 frames, halves of 50
  ASSERT_TRUE(buffer);
  auto first = std::make_shared<SyncEvent>(SyncEvent::ResetMode::kAuto);
  auto second = std::make_shared<SyncEvent>(SyncEvent::ResetMode::kAuto);
  // Offsets are in bytes: 100 is frame 50, and 5000 lies past the 200-byte end; the checks below
  // see no extra signal from it.
  buffer->SetNotifications({{0, first}, {100, second}, {5000, second}});

  buffer->Play(true);
  // The later false checks show Poll clears an auto-reset event, so each check sees only the
  // crossings since the previous one.
  EXPECT_TRUE(first->Poll()) << "starting at offset 0 reaches it";
  Mix(mixer, 49);
  EXPECT_FALSE(second->Poll());
  // After 49 frames the cursor sits at byte 98; one more frame reaches byte 100.
  Mix(mixer, 1);
  EXPECT_TRUE(second->Poll());
  EXPECT_FALSE(first->Poll());
  Mix(mixer, 50);
  EXPECT_TRUE(first->Poll()) << "the wrap reaches offset 0 again";
  EXPECT_FALSE(second->Poll());
}

TEST(MixerTest, RefusesFormatsAndSizesItCannotPlay) {
  Mixer mixer(44100);
  EXPECT_FALSE(mixer.CreateBuffer({3, 44100, 16}, 600));
  EXPECT_FALSE(mixer.CreateBuffer({2, 44100, 24}, 600));
  EXPECT_FALSE(mixer.CreateBuffer({2, 50, 16}, 600));
  EXPECT_FALSE(mixer.CreateBuffer({2, 44100, 16}, 0));
  EXPECT_FALSE(mixer.CreateBuffer({2, 44100, 16}, Mixer::kMaxBufferBytes + 4));
  auto buffer = mixer.CreateBuffer({2, 44100, 16}, 6);  // 1.5 frames: rounded down
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->size(), 4u);
  // Writing 4 bytes at offset 2 would run past the 4-byte end, and position 4 equals the size, so
  // both are refused.
  EXPECT_FALSE(buffer->Write(2, "abcd", 4));
  EXPECT_FALSE(buffer->SetCurrentPosition(4));
  // The five refused creations left nothing behind; only the one accepted buffer is counted.
  EXPECT_EQ(mixer.BufferCount(), 1u);
  mixer.ReleaseBuffer(buffer);
  EXPECT_EQ(mixer.BufferCount(), 0u);
}

// Mixed one frame per call, every sample takes the one-by-one path; in long calls, whole runs go
// several samples at a time. Both must give the same output: stereo and mono sources at odd
// volumes, looping mid-call, with sums clamped at both ends.
TEST(MixerTest, LongCallsGiveTheSamplesOfFrameByFrameMixing) {
  auto run = [](std::size_t framesPerCall) {
    Mixer mixer(44100);
    // A fixed seed gives both runs the same noise.
    std::uint32_t seed = 12345;
    auto noise = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<std::int16_t>(seed >> 16);
    };
    // Lengths of 1003, 517 and 301 frames make the loop wraps and the end of c fall inside a
    // 500-frame call rather than on its edge.
    std::vector<std::int16_t> stereo(2 * 1003), mono(517), loud(2 * 301);
    for (auto& s : stereo) s = noise();
    for (auto& s : mono) s = noise();
    // c holds +30000 and then -30000, so added to a and b it drives sums past both limits.
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = i < loud.size() / 2 ? 30000 : -30000;
    auto a = MakeBuffer(mixer, {2, 44100, 16}, stereo);
    auto b = MakeBuffer(mixer, {1, 44100, 16}, mono);
    auto c = MakeBuffer(mixer, {2, 44100, 16}, loud);
    a->SetVolume(-137);
    b->SetVolume(-1);
    c->SetVolume(-50);
    a->Play(true);
    b->Play(true);
    c->Play(false);
    std::vector<std::int16_t> out;
    // 2500 is a multiple of both call sizes, so each run mixes exactly 2500 frames.
    for (std::size_t done = 0; done < 2500; done += framesPerCall) {
      const auto part = Mix(mixer, framesPerCall);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  };
  const auto oneByOne = run(1);
  const auto inLongCalls = run(500);
  EXPECT_EQ(inLongCalls, oneByOne);
  // Clamped samples must appear; otherwise the comparison would not cover saturation.
  EXPECT_GT(std::count(inLongCalls.begin(), inLongCalls.end(), std::int16_t{32767}), 0);
  EXPECT_GT(std::count(inLongCalls.begin(), inLongCalls.end(), std::int16_t{-32768}), 0);
}

}  // namespace
}  // namespace advrun::audio
