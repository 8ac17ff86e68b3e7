/*
 * Tests COggStream against a CSoundDevice whose virtual sink has a clock that the test advances by
 * hand, so thread lifetime, output samples and fade timing are checked without real waiting. Each
 * test writes a generated Ogg file into a temporary game folder, opens it by a path relative to
 * that folder, plays it and advances the sink. Captured samples are then compared with a decode of
 * the same file. The last test repeats the end-of-stream check on SDL's real-time dummy driver.
 */
#include "sound/ogg_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "sound/sound_device.h"
#include "sound_fixtures.h"

namespace advrun {
namespace {

using test::DecodeOgg;
using test::MakeOgg;

// A game folder, a virtual-time device and one attached stream.
struct StreamRig {
  // Create must run first: the sink pointer and the device handed to Attach are read from the
  // device only after its virtual output has been set up.
  explicit StreamRig(int deviceRate = 44100) {
    device.Create(SoundOutput::kVirtual, deviceRate);
    sink = device.virtualSink();
    stream.Attach(device.device());
  }
  // Plays frames of 16 ms until `ms` have passed since the start of the clock.
  void RunUntil(std::uint64_t ms) {
    while (sink->NowMs() < ms) sink->Advance(16);
  }

  // Members are destroyed in reverse order, so the stream goes first, then the device, and the
  // game folder last.
  test::ScopedGameDir dir;
  CSoundDevice device;
  audio::VirtualAudioSink* sink = nullptr;
  COggStream stream;
};

// Gives the attenuation that a volume percent should produce, 2000 * ln(percent / 100), truncated
// toward zero; 73 percent gives -629 and 1 percent gives -9210.
long Attenuation(double percent) { return static_cast<long>(2000.0 * std::log(percent / 100.0)); }

TEST(OggStreamTest, ShortNonLoopingStreamPlaysOnceThenSilenceAndItsThreadEnds) {
  StreamRig rig;
  // At 44100 Hz, 13230 stereo frames decode to 26460 interleaved samples, which the next line
  // checks.
  const auto ogg = MakeOgg(13230, 2, 44100, 440.0);  // 0.3 s
  const auto reference = DecodeOgg(ogg);
  ASSERT_EQ(reference.size(), 13230u * 2);
  rig.dir.Write("SOUND\\VOICE\\short.ogg", ogg);
  // The file is stored under upper-case folders and opened with other casing, so the lookup
  // ignores case; the title keeps the casing passed to Open.
  ASSERT_EQ(rig.stream.Open("sound\\voice\\SHORT.ogg"), COggStream::kOpenOk);
  EXPECT_EQ(rig.stream.GetTitle(), "SHORT.ogg");
  rig.stream.SetVolume(100);
  rig.sink->SetCapture(true);
  ASSERT_TRUE(rig.stream.Play(false));

  // The end sits in the first half; the thread ends when the cursor has left it, one second in.
  rig.RunUntil(992);
  // The sink moves in 16 ms frames, so 992 and 1024 ms are 62 and 64 frames: the thread ends
  // within those two frames.
  EXPECT_TRUE(rig.stream.IsThreadRunning());
  rig.RunUntil(1024);
  EXPECT_FALSE(rig.stream.IsThreadRunning());
  EXPECT_EQ(rig.sink->WorkerCount(), 0u);
  rig.RunUntil(1500);

  const auto out = rig.sink->TakeCaptured();
  // The output runs past the end of the file; it must match the reference exactly and then hold
  // only zeros.
  ASSERT_GT(out.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(out[i], reference[i]) << i;
  for (std::size_t i = reference.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;

  // A finished stream keeps its playing flag until Stop, and Stop does not wait for the thread
  // that has already gone.
  EXPECT_TRUE(rig.stream.IsPlaying());
  // Measured on the wall clock, because Stop runs on the real clock even though the sink's time is
  // virtual.
  const auto start = std::chrono::steady_clock::now();
  rig.stream.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(rig.stream.IsPlaying());
}

TEST(OggStreamTest, StreamAtAnotherRateIsResampledAndLastsAsLong) {
  StreamRig rig(44100);
  // 6615 mono frames at 22050 Hz last 0.3 s, which at the device's 44100 Hz is 13230 frames.
  rig.dir.Write("SOUND\\VOICE\\mono.ogg", MakeOgg(6615, 1, 22050, 300.0));  // 0.3 s mono
  ASSERT_EQ(rig.stream.Open("SOUND\\VOICE\\mono.ogg"), COggStream::kOpenOk);
  rig.sink->SetCapture(true);
  ASSERT_TRUE(rig.stream.Play(false));
  rig.RunUntil(1100);
  EXPECT_FALSE(rig.stream.IsThreadRunning());
  const auto out = rig.sink->TakeCaptured();
  std::size_t lastSound = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    // Values above 300 in magnitude count as sound; lastSound is a frame index, since each frame
    // holds two samples.
    if (std::abs(out[i]) > 300) lastSound = i / 2;
    ASSERT_EQ(out[i], out[i + 1]) << "mono goes to both sides";
  }
  // A tolerance of 50 frames leaves room for the resampler's edges while still catching a wrong
  // length or rate.
  EXPECT_NEAR(static_cast<double>(lastSound), 13230.0, 50.0);
}

TEST(OggStreamTest, LoopingStreamLoopsSampleExactWhenItsLengthIsNoMultipleOf4096Bytes) {
  StreamRig rig;
  const std::size_t frames = 33957;  // 135828 bytes
  // 33957 frames of 4 bytes are 135828 bytes, about 33.16 blocks of 4096, so the loop point falls
  // inside a buffer block.
  ASSERT_NE(frames * 4 % 4096, 0u);
  const auto ogg = MakeOgg(frames, 2, 44100, 523.25);
  const auto reference = DecodeOgg(ogg);
  ASSERT_EQ(reference.size(), frames * 2);
  rig.dir.Write("SOUND\\BGM\\loop.ogg", ogg);
  ASSERT_EQ(rig.stream.Open("SOUND\\BGM\\loop.ogg"), COggStream::kOpenOk);
  rig.stream.SetVolume(100);
  rig.sink->SetCapture(true);
  ASSERT_TRUE(rig.stream.Play(true));
  rig.RunUntil(3500);  // about four and a half rounds across several buffer halves
  EXPECT_TRUE(rig.stream.IsThreadRunning());
  const auto out = rig.sink->TakeCaptured();
  ASSERT_GT(out.size(), reference.size() * 4);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Indexing modulo the reference length requires every round to continue seamlessly from the
    // last sample of the one before, with no gap or repeat.
    ASSERT_EQ(out[i], reference[i % reference.size()]) << "sample " << i;
  }
}

TEST(OggStreamTest, FadeTypesEndAfterTheirTicks) {
  struct Case {
    int type;
    int ticks;
    std::uint64_t intervalMs;
  };
  // Types 0 to 2 step every 33 ms, for 20, 50 and 100 ticks (660, 1650 and 3300 ms); type 3 takes
  // 7 ticks of 6 ms, 42 ms.
  for (const Case& c : {Case{0, 20, 33}, Case{1, 50, 33}, Case{2, 100, 33}, Case{3, 7, 6}}) {
    SCOPED_TRACE(c.type);
    StreamRig rig;
    rig.dir.Write("SOUND\\BGM\\tone.ogg", MakeOgg(44100, 2, 44100, 440.0));
    ASSERT_EQ(rig.stream.Open("SOUND\\BGM\\tone.ogg"), COggStream::kOpenOk);
    ASSERT_TRUE(rig.stream.Play(true));
    rig.RunUntil(200);
    const std::uint64_t start = rig.sink->NowMs();
    rig.stream.StartFade(c.type);
    EXPECT_TRUE(rig.stream.IsFading());
    long previous = rig.stream.attenuation();
    // Advancing 1 ms at a time resolves the end to the millisecond; the 10 s cap stops the loop if
    // the thread never ends.
    while (rig.stream.IsThreadRunning() && rig.sink->NowMs() < start + 10000) {
      rig.sink->Advance(1);
      const long now = rig.stream.attenuation();
      ASSERT_LE(now, previous) << "a fade only goes down";
      previous = now;
    }
    const std::uint64_t elapsed = rig.sink->NowMs() - start;
    const std::uint64_t expected = static_cast<std::uint64_t>(c.ticks) * c.intervalMs;
    EXPECT_GE(elapsed, expected);
    // The end may come up to one interval after ticks times the interval.
    EXPECT_LE(elapsed, expected + c.intervalMs);
    EXPECT_FALSE(rig.stream.IsFading());
    EXPECT_FALSE(rig.stream.IsPlaying()) << "a faded stream is idle";
    EXPECT_EQ(rig.stream.attenuation(), -10000);

    // After the fade the sink must give silence, not the stream at its last level.
    rig.sink->SetCapture(true);
    rig.sink->Advance(100);
    for (std::int16_t s : rig.sink->TakeCaptured()) ASSERT_EQ(s, 0);
  }
}

TEST(OggStreamTest, SetVolumeAddsOneAndConvertsWithTheNaturalLogarithm) {
  struct Case {
    int percent;
    float volume;
  };
  for (const Case& c :
       {Case{0, 1}, Case{-5, 1}, Case{72, 73}, Case{98, 99}, Case{99, 100}, Case{150, 100}}) {
    SCOPED_TRACE(c.percent);
    StreamRig rig;
    rig.dir.Write("SOUND\\BGM\\tone.ogg", MakeOgg(22050, 2, 44100, 440.0));
    ASSERT_EQ(rig.stream.Open("SOUND\\BGM\\tone.ogg"), COggStream::kOpenOk);
    rig.stream.SetVolume(c.percent);
    EXPECT_EQ(rig.stream.volume(), c.volume);
    ASSERT_TRUE(rig.stream.Play(true));
    // The attenuation is checked only after one frame of playback has run.
    rig.sink->Advance(16);
    EXPECT_EQ(rig.stream.attenuation(), Attenuation(c.volume));
  }
  EXPECT_EQ(Attenuation(1), -9210);
}

TEST(OggStreamTest, PlayIsRefusedWhileFadingAndAfterStopUntilTheNextOpen) {
  StreamRig rig;
  rig.dir.Write("SOUND\\BGM\\tone.ogg", MakeOgg(44100, 2, 44100, 440.0));
  ASSERT_EQ(rig.stream.Open("SOUND\\BGM\\tone.ogg"), COggStream::kOpenOk);
  ASSERT_TRUE(rig.stream.Play(true));
  EXPECT_FALSE(rig.stream.Play(true)) << "already playing";
  rig.RunUntil(100);
  rig.stream.StartFade(2);
  rig.sink->Advance(16);
  EXPECT_FALSE(rig.stream.Play(true));
  // Open of the file already playing is refused with kOpenUnreadable and leaves the playing stream
  // in place.
  EXPECT_EQ(rig.stream.Open("SOUND\\BGM\\tone.ogg"), COggStream::kOpenUnreadable)
      << "a file that plays is not replaced";

  rig.stream.Stop();
  EXPECT_FALSE(rig.stream.IsPlaying());
  EXPECT_FALSE(rig.stream.IsThreadRunning());
  EXPECT_EQ(rig.sink->WorkerCount(), 0u);
  rig.sink->SetCapture(true);
  rig.sink->Advance(50);
  for (std::int16_t s : rig.sink->TakeCaptured()) ASSERT_EQ(s, 0);
  // Stop also drops the open file, so Play fails until the next Open succeeds.
  EXPECT_FALSE(rig.stream.Play(true)) << "no file open after Stop";

  ASSERT_EQ(rig.stream.Open("SOUND\\BGM\\tone.ogg"), COggStream::kOpenOk);
  EXPECT_TRUE(rig.stream.Play(false));
}

TEST(OggStreamTest, OpenReportsUnreadableFilesAndMissingDevices) {
  StreamRig rig;
  rig.dir.Write("SOUND\\BGM\\junk.ogg", std::vector<std::uint8_t>(5000, 0x4F));
  rig.dir.Write("SOUND\\BGM\\tone.ogg", MakeOgg(4410, 1, 44100, 440.0));
  EXPECT_EQ(rig.stream.Open("SOUND\\BGM\\missing.ogg"), COggStream::kOpenUnreadable);
  EXPECT_EQ(rig.stream.Open("SOUND\\BGM\\junk.ogg"), COggStream::kOpenUnreadable);
  // A path that climbs out of the game folder is refused like a missing or invalid file, and none
  // of the three leaves a title behind.
  EXPECT_EQ(rig.stream.Open("..\\..\\etc\\passwd"), COggStream::kOpenUnreadable);
  EXPECT_EQ(rig.stream.GetTitle(), "");
  EXPECT_FALSE(rig.stream.Play(true));

  // A stream without a device: Attach(nullptr) returns -1, Open reports kOpenNoBuffer and Play
  // refuses, while Stop can still be called.
  COggStream unattached;
  EXPECT_EQ(unattached.Attach(nullptr), -1);
  EXPECT_EQ(unattached.Open("SOUND\\BGM\\tone.ogg"), COggStream::kOpenNoBuffer);
  EXPECT_FALSE(unattached.Play(true));
  unattached.Stop();
}

}  // namespace
}  // namespace advrun

namespace advrun {
namespace {

// The same stream on a real-time output (SDL's dummy driver, which needs no sound card): the
// thread sleeps on the real clock and still ends by itself after the end has been heard.
TEST(OggStreamTest, OnARealTimeDeviceAShortStreamEndsByItself) {
  // Set before Create so that SDL picks the dummy driver; the last argument 1 replaces any value
  // already set.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::ScopedGameDir dir;
  dir.Write("SOUND\\VOICE\\short.ogg", MakeOgg(6615, 1, 22050, 440.0));
  CSoundDevice device;
  ASSERT_TRUE(device.Create(SoundOutput::kSoundCard));
  // The sound-card output has no virtual sink, so both waits below run on the real clock and share
  // one 10 s deadline.
  ASSERT_EQ(device.virtualSink(), nullptr);
  COggStream stream;
  stream.Attach(device.device());
  ASSERT_EQ(stream.Open("SOUND\\VOICE\\short.ogg"), COggStream::kOpenOk);
  ASSERT_TRUE(stream.Play(false));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (stream.IsThreadRunning() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(stream.IsThreadRunning());

  // The same stream can be opened again once its thread has ended by itself.
  ASSERT_EQ(stream.Open("SOUND\\VOICE\\short.ogg"), COggStream::kOpenOk);
  ASSERT_TRUE(stream.Play(true));
  stream.StartFade(3);  // 42 ms
  while (stream.IsThreadRunning() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(stream.IsThreadRunning());
  EXPECT_EQ(stream.attenuation(), -10000);
}

}  // namespace
}  // namespace advrun
