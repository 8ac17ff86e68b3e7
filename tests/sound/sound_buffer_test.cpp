/*
 * Tests CSoundBuffer, the effect channel that loads a WAV file and plays it once or looped, on a
 * virtual sink running at the files' own rate. Each test encodes a tone with EncodeWav16 into a
 * temporary game folder, loads and plays it, advances the sink's clock and checks captured samples
 * and the buffer's state. Gain turns an attenuation back into a linear factor so the expected
 * samples can be computed. Fades, the script level, Stop during a fade and failed loads are
 * covered as well.
 */
#include "sound/sound_buffer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "sound/sound_device.h"
#include "sound/wav_file.h"
#include "sound_fixtures.h"

namespace advrun {
namespace {

// The device runs at the WAV rate, so each input sample maps to one output frame and out[2 * i] is
// the left side of frame i.
constexpr int kRate = 22050;

struct EffectRig {
  EffectRig() {
    device.Create(SoundOutput::kVirtual, kRate);
    sink = device.virtualSink();
    effect.Attach(device.device());
  }
  test::ScopedGameDir dir;
  CSoundDevice device;
  audio::VirtualAudioSink* sink = nullptr;
  CSoundBuffer effect;
};

// Converts hundredths of a decibel to a linear factor, 10^(a / 2000); an attenuation of -20 gives
// about 0.977.
double Gain(long hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

TEST(SoundBufferTest, PlaysOnceAtItsVolumeThenStops) {
  EffectRig rig;
  const auto samples = test::Tone(2205, 1, kRate, 1000.0, 20000);  // 0.1 s
  rig.dir.Write("SOUND\\SE\\click.wav", EncodeWav16(1, kRate, samples));
  // Written in lower case and loaded in mixed case, so the lookup ignores case; GetPath returns
  // the path as passed to Load.
  ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\Click.WAV"));
  EXPECT_EQ(rig.effect.GetPath(), "SOUND\\SE\\Click.WAV");
  rig.effect.SetVolume(98);  // 99 percent
  rig.sink->SetCapture(true);
  ASSERT_TRUE(rig.effect.Play(false));
  EXPECT_TRUE(rig.effect.IsPlaying());
  rig.sink->Advance(200);
  EXPECT_FALSE(rig.effect.IsPlaying());
  const auto out = rig.sink->TakeCaptured();
  // 2000 * ln(0.99) is -20.1, truncated to -20, so samples are scaled by about 0.977, within 1 for
  // rounding.
  const double gain = Gain(static_cast<long>(2000.0 * std::log(0.99)));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    ASSERT_NEAR(out[2 * i], samples[i] * gain, 1.0) << i;
  }
  // The 2205-frame tone ends within the 200 ms advance; everything after it must be silent.
  for (std::size_t i = samples.size() * 2; i < out.size(); ++i) ASSERT_EQ(out[i], 0);
}

TEST(SoundBufferTest, LoopsUntilStopped) {
  EffectRig rig;
  rig.dir.Write("SOUND\\SE\\hum.wav", EncodeWav16(1, kRate, test::Tone(441, 1, kRate, 200.0)));
  ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\hum.wav"));
  ASSERT_TRUE(rig.effect.Play(true));
  EXPECT_TRUE(rig.effect.IsLooping());
  rig.sink->Advance(500);
  EXPECT_TRUE(rig.effect.IsPlaying());
  // A 441-frame tone lasts 20 ms, so after 500 ms only the loop keeps it playing; Stop returns
  // true and leaves silence.
  EXPECT_TRUE(rig.effect.Stop());
  EXPECT_FALSE(rig.effect.IsPlaying());
  rig.sink->SetCapture(true);
  rig.sink->Advance(50);
  for (std::int16_t s : rig.sink->TakeCaptured()) ASSERT_EQ(s, 0);
}

TEST(SoundBufferTest, FadeTypesEndAfterTheirTicksOf33Ms) {
  struct Case {
    int type;
    int ticks;  // the ticks that lower the level, plus the one that finds it past 99
  };
  for (const Case& c : {Case{0, 14}, Case{1, 35}, Case{2, 101}}) {
    SCOPED_TRACE(c.type);
    EffectRig rig;
    rig.dir.Write("SOUND\\SE\\hum.wav", EncodeWav16(1, kRate, test::Tone(441, 1, kRate, 200.0)));
    ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\hum.wav"));
    ASSERT_TRUE(rig.effect.Play(true));
    rig.sink->Advance(50);
    const std::uint64_t start = rig.sink->NowMs();
    rig.effect.StartFade(c.type);
    EXPECT_TRUE(rig.effect.IsFading());
    while (rig.effect.IsPlaying() && rig.sink->NowMs() < start + 10000) rig.sink->Advance(1);
    const std::uint64_t elapsed = rig.sink->NowMs() - start;
    // The end may come up to one more 33 ms tick after ticks times 33 ms: for type 2, between 3333
    // and 3366 ms.
    EXPECT_GE(elapsed, static_cast<std::uint64_t>(c.ticks) * 33);
    EXPECT_LE(elapsed, static_cast<std::uint64_t>(c.ticks + 1) * 33);
    EXPECT_FALSE(rig.effect.IsFading());
    EXPECT_EQ(rig.effect.attenuation(), -10000);
    // A zero-length advance moves no time; afterwards no worker thread may remain.
    rig.sink->Advance(0);
    EXPECT_EQ(rig.sink->WorkerCount(), 0u);
  }
}

TEST(SoundBufferTest, StopDuringAFadeEndsItsThreadPromptly) {
  EffectRig rig;
  rig.dir.Write("SOUND\\SE\\hum.wav", EncodeWav16(1, kRate, test::Tone(441, 1, kRate, 200.0)));
  ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\hum.wav"));
  rig.effect.StartFade(0);
  // StartFade on a buffer that is not playing does nothing.
  EXPECT_FALSE(rig.effect.IsFading()) << "nothing plays, nothing to fade";
  ASSERT_TRUE(rig.effect.Play(true));
  rig.effect.StartFade(2);
  rig.sink->Advance(300);
  const long midFade = rig.effect.attenuation();
  // At 99 percent the start level is -20, so a value below -20 shows the fade has already lowered
  // it.
  EXPECT_LT(midFade, -20);
  const auto start = std::chrono::steady_clock::now();
  rig.effect.Stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_FALSE(rig.effect.IsPlaying());
  EXPECT_FALSE(rig.effect.IsFading());
  EXPECT_EQ(rig.sink->WorkerCount(), 0u);
  // The next play starts at full volume again.
  ASSERT_TRUE(rig.effect.Play(false));
  // Play after the stopped fade starts again at the 99 percent attenuation, -20.
  EXPECT_EQ(rig.effect.attenuation(), static_cast<long>(2000.0 * std::log(0.99)));
}

TEST(SoundBufferTest, ZeroBitsPerSamplePlaysAsSixteenBit) {
  EffectRig rig;
  const std::vector<std::int16_t> samples = {1000, -2000, 3000, -4000};
  auto wav = EncodeWav16(1, kRate, samples);
  // Bytes 34 and 35 of the 44-byte canonical WAV header hold bits per sample, little-endian;
  // zeroing both gives 0.
  wav[34] = 0;  // bits per sample
  wav[35] = 0;
  rig.dir.Write("SOUND\\SE\\zero.wav", wav);
  ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\zero.wav"));
  rig.effect.SetVolume(200);
  rig.effect.SetLevel(100);
  rig.sink->SetCapture(true);
  ASSERT_TRUE(rig.effect.Play(false));
  rig.sink->Advance(10);
  const auto out = rig.sink->TakeCaptured();
  // The expected gain is the 99 percent one even after SetVolume(200) and SetLevel(100).
  const double gain = Gain(static_cast<long>(2000.0 * std::log(0.99)));
  for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(out[2 * i], samples[i] * gain, 1.0);
}

TEST(SoundBufferTest, AFailedLoadLeavesTheChannelEmpty) {
  EffectRig rig;
  rig.dir.Write("SOUND\\SE\\good.wav", EncodeWav16(1, kRate, test::Tone(100, 1, kRate, 200.0)));
  auto truncated = EncodeWav16(1, kRate, test::Tone(100, 1, kRate, 200.0));
  truncated.resize(truncated.size() - 10);
  rig.dir.Write("SOUND\\SE\\truncated.wav", truncated);
  rig.dir.Write("SOUND\\SE\\text.wav", {'h', 'e', 'l', 'l', 'o'});
  for (const char* name : {"SOUND\\SE\\missing.wav", "SOUND\\SE\\truncated.wav",
                           "SOUND\\SE\\text.wav", "..\\SE\\good.wav"}) {
    SCOPED_TRACE(name);
    // Reloading the good file first shows that each failed Load clears what was loaded, leaving no
    // path and nothing to play.
    ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\good.wav"));
    std::string error;
    EXPECT_FALSE(rig.effect.Load(name, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(rig.effect.GetPath(), "");
    EXPECT_FALSE(rig.effect.Play(false));
  }
  CSoundBuffer unattached;
  // Without a device even a valid file fails to load.
  EXPECT_FALSE(unattached.Load("SOUND\\SE\\good.wav"));
  EXPECT_FALSE(unattached.Play(true));
}

TEST(SoundBufferTest, ScriptLevelScalesTheVolumeUntilTheNextLoad) {
  EffectRig rig;
  rig.dir.Write("SOUND\\SE\\hum.wav", EncodeWav16(1, kRate, test::Tone(441, 1, kRate, 200.0)));
  ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\hum.wav"));
  rig.effect.SetVolume(98);
  ASSERT_TRUE(rig.effect.Play(true));
  rig.effect.SetLevel(50);
  // The level multiplies the volume: 0.99 * 0.5 = 0.495, and 2000 * ln(0.495) is -1406.4,
  // truncated to -1406.
  EXPECT_EQ(rig.effect.attenuation(), static_cast<long>(2000.0 * std::log(0.99 * 0.5)));
  ASSERT_TRUE(rig.effect.Play(true));
  EXPECT_EQ(rig.effect.level(), 50) << "a new play keeps the level";
  rig.effect.SetLevel(0);
  EXPECT_EQ(rig.effect.attenuation(), -10000);
  // Levels above 100 clamp to 100; a level of 0 gives the silence floor of -10000.
  rig.effect.SetLevel(250);
  EXPECT_EQ(rig.effect.level(), 100);
  rig.effect.SetLevel(-3);
  // A new Load resets the level to 100 whatever SetLevel last set.
  ASSERT_TRUE(rig.effect.Load("SOUND\\SE\\hum.wav"));
  EXPECT_EQ(rig.effect.level(), 100);
}

}  // namespace
}  // namespace advrun
