/*
 * Tests CSoundChannels, which holds the music stream, the script and system effect buffers and the
 * voice streams. It maps sound settings to channel volumes, logs script commands with their script
 * position, queues voices and turns them over channel by channel, and captures and restores the
 * state a save records. ChannelRig attaches the channels to a virtual device at 44100 Hz and
 * applies default settings before each test, then clears AppLog. Logged matches one whole log
 * line, LoggedContaining any part of one.
 */
#include "sound/sound_channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"
#include "sound/wav_file.h"
#include "sound_fixtures.h"

namespace advrun {
namespace {

constexpr int kRate = 44100;

struct ChannelRig {
  ChannelRig() {
    device.Create(SoundOutput::kVirtual, kRate);
    sink = device.virtualSink();
    channels.Attach(device);
    // Default settings make the volumes start from known values: music 73 and effects and voices
    // 99, as the first test checks.
    channels.ApplySettings(SoundSettings{});
    // Cleared after setup so that each test sees only the lines its own calls write.
    AppLog().Clear();
  }
  bool Logged(const std::string& line) const {
    const auto lines = AppLog().Lines();
    // Stored log lines keep their trailing newline, so the newline is appended before comparing.
    return std::find(lines.begin(), lines.end(), line + "\n") != lines.end();
  }
  bool LoggedContaining(const std::string& text) const {
    for (const auto& line : AppLog().Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  test::ScopedGameDir dir;
  CSoundDevice device;
  audio::VirtualAudioSink* sink = nullptr;
  CSoundChannels channels;
};

std::vector<std::uint8_t> Effect() {
  // 2205 frames at 22050 Hz last 0.1 s, short enough that a single play has ended 150 ms later.
  return EncodeWav16(1, 22050, test::Tone(2205, 1, 22050, 600.0));
}

TEST(SoundChannelsTest, MusicAtSetting8PlaysAt73PercentAndEffectsAt99) {
  ChannelRig rig;
  const auto ogg = test::MakeOgg(kRate, 2, kRate, 440.0);
  const auto reference = test::DecodeOgg(ogg);
  rig.dir.Write("SOUND\\BGM\\theme.ogg", ogg);
  rig.sink->SetCapture(true);
  // The second argument is the script position, printed as "[file : line]" at the start of the log
  // line; calls without one log "[ : 0]".
  rig.channels.PlayMusic("theme.ogg", {"SCP\\a.scp", 7});
  EXPECT_TRUE(rig.Logged("[SCP\\a.scp : 7] BGM loaded.. [theme.ogg](DISK 0ms)"));
  rig.sink->Advance(500);

  EXPECT_EQ(rig.channels.music().volume(), 73.0f);
  // 2000 * ln(0.73) is -629.4, truncated to -629; the samples are then checked against the
  // reference scaled by 10^(-629 / 2000).
  const long attenuation = static_cast<long>(2000.0 * std::log(0.73));
  EXPECT_EQ(rig.channels.music().attenuation(), attenuation);
  const double gain = std::pow(10.0, attenuation / 2000.0);
  const auto out = rig.sink->TakeCaptured();
  ASSERT_GE(out.size(), static_cast<std::size_t>(kRate));
  // 44100 interleaved values are the first half second of stereo output.
  for (std::size_t i = 0; i < static_cast<std::size_t>(kRate); ++i) {
    ASSERT_NEAR(out[i], reference[i] * gain, 1.0) << i;
  }
  EXPECT_EQ(rig.channels.scriptEffect(0).volume(), 99.0f);
  EXPECT_EQ(rig.channels.systemEffect(15).volume(), 99.0f);
  EXPECT_EQ(rig.channels.voice(15).volume(), 99.0f);

  const auto state = rig.channels.CaptureSaveState();
  EXPECT_EQ(state.musicName, "theme.ogg");
  // PlayMusic loops, so the save state records both playing and looping.
  EXPECT_TRUE(state.musicPlaying && state.musicLooping);
}

TEST(SoundChannelsTest, SettingsGiveTheTableVolumesAndOneFromASwitchedOffCategory) {
  ChannelRig rig;
  SoundSettings settings;
  settings.musicLevel = 1;
  settings.effectsEnabled = false;
  settings.voiceLevel = 0;
  rig.channels.ApplySettings(settings);
  EXPECT_EQ(rig.channels.music().volume(), 31.0f);
  // With effects switched off, an effect volume is 1 rather than 0; voice level 0 gives 1 too.
  EXPECT_EQ(rig.channels.scriptEffect(3).volume(), 1.0f);
  EXPECT_EQ(rig.channels.voice(0).volume(), 1.0f);
  rig.channels.SetEffectLevel(5);
  // The new effect level reaches the system channels as well, giving 71 even after effects were
  // switched off.
  EXPECT_EQ(rig.channels.systemEffect(0).volume(), 71.0f);
  rig.channels.SetMusicLevel(99);  // out of range: the loudest level
  EXPECT_EQ(rig.channels.music().volume(), 73.0f);
  rig.channels.SetVoiceLevel(2);
  EXPECT_EQ(rig.channels.voice(9).volume(), 41.0f);
}

TEST(SoundChannelsTest, VoicesRotateOverTheChannelsOnePerContinuation) {
  ChannelRig rig;
  for (const char* name : {"v1", "v2", "v3"}) {
    rig.dir.Write(std::string("SOUND\\VOICE\\") + name + ".ogg",
                  test::MakeOgg(22050, 1, kRate, 300.0));
  }
  // Voice log lines hold the full path: the current directory converted to CP932, then SOUND\VOICE
  // and the file name.
  const std::string base = Utf8ToCp932(fs::GetCurrentDir()) + "\\SOUND\\VOICE\\";
  rig.channels.QueueVoices({"v1", "v2", "v3"});
  ASSERT_TRUE(rig.channels.voicePending());

  for (int turn = 0; turn < 3; ++turn) {
    SCOPED_TRACE(turn);
    if (turn > 0) rig.channels.ContinueVoice();
    // Each call plays the next queued name on the channel of its turn and clears the pending flag
    // until ContinueVoice sets it again.
    rig.channels.PlayPendingVoice(true, 8, false);
    EXPECT_FALSE(rig.channels.voicePending());
    const std::string file = "v" + std::to_string(turn + 1) + ".ogg";
    EXPECT_EQ(rig.channels.voice(turn).GetTitle(), file);
    EXPECT_TRUE(rig.channels.voice(turn).IsPlaying());
    EXPECT_EQ(rig.channels.voice(turn).volume(), 99.0f);
    EXPECT_TRUE(rig.Logged("[ : 0] voice play : " + base + file));
    if (turn > 0) {
      // Starting the next voice fades out the one before; the fade takes 42 ms, so 100 ms later
      // its thread has ended.
      EXPECT_TRUE(rig.channels.voice(turn - 1).IsFading());
    }
    rig.sink->Advance(100);
    if (turn > 0) {
      EXPECT_FALSE(rig.channels.voice(turn - 1).IsThreadRunning()) << "faded in 42 ms";
    }
  }
  // The queue holds no fourth name: further continuations play nothing and never come back round
  // to the first voice, however many frames the text types.
  rig.channels.ContinueVoice();
  for (int frame = 0; frame < 40; ++frame) rig.channels.PlayPendingVoice(true, 8, false);
  EXPECT_FALSE(rig.channels.voicePending());
  // After three turns the channel index stays at 3 and channel 3 has nothing open.
  EXPECT_EQ(rig.channels.voiceQueue().channelIndex(), 3);
  EXPECT_EQ(rig.channels.voice(3).GetTitle(), "");
}

TEST(SoundChannelsTest, VoicesSwitchedOffOrSkippedPlayNothing) {
  ChannelRig rig;
  rig.dir.Write("SOUND\\VOICE\\v1.ogg", test::MakeOgg(4410, 1, kRate, 300.0));
  rig.channels.QueueVoices({"v1", "v1"});
  // With voices switched off the pending voice is dropped and the channel index stays at 0.
  rig.channels.PlayPendingVoice(false, 8, false);
  EXPECT_FALSE(rig.channels.voicePending());
  EXPECT_EQ(rig.channels.voiceQueue().channelIndex(), 0);
  EXPECT_FALSE(rig.LoggedContaining("voice play"));

  rig.channels.ContinueVoice();
  rig.channels.PlayPendingVoice(true, 8, true);  // skip key held: the turn passes unheard
  // Holding skip moves the channel index on without playing anything or logging a play.
  EXPECT_EQ(rig.channels.voiceQueue().channelIndex(), 1);
  EXPECT_FALSE(rig.channels.voice(0).IsPlaying());
  EXPECT_FALSE(rig.LoggedContaining("voice play"));

  rig.channels.QueueVoices({"nobody"});
  rig.channels.PlayPendingVoice(true, 8, false);
  EXPECT_TRUE(rig.LoggedContaining("voice play failed. (HDD): "));
  EXPECT_TRUE(rig.LoggedContaining("\\SOUND\\VOICE\\nobody.ogg"));
  // A name with no file logs a failure with the full path and still moves the index from 1 to 2.
  EXPECT_EQ(rig.channels.voiceQueue().channelIndex(), 2) << "a failed voice still takes its turn";
}

TEST(SoundChannelsTest, QueueKeepsSixteenSlotsOfSixtyThreeBytes) {
  ChannelRig rig;
  std::vector<std::string> names;
  for (int i = 0; i < 17; ++i) names.push_back("n" + std::to_string(i));
  names.push_back(std::string(100, 'x'));
  // 18 names go into 16 slots, so n16 and the long name wrap round into slots 0 and 1, the long
  // one cut to 63 bytes; slot 15 keeps n15.
  rig.channels.QueueVoices(names);
  EXPECT_EQ(rig.channels.voiceQueue().slot(0), "n16");
  EXPECT_EQ(rig.channels.voiceQueue().slot(1), std::string(63, 'x'));
  EXPECT_EQ(rig.channels.voiceQueue().slot(15), "n15");
  // The read position starts again at slot 0 after queueing.
  EXPECT_EQ(rig.channels.voiceQueue().queueIndex(), 0);
}

TEST(SoundChannelsTest, LoopThenPlayOnTheSameChannelRestartsItOnceAndClearsLooping) {
  ChannelRig rig;
  rig.dir.Write("SOUND\\SE\\door.wav", Effect());
  ASSERT_TRUE(rig.channels.LoadSoundEffect(3, "door.wav"));
  EXPECT_TRUE(rig.LoggedContaining("SE loaded.. [door.wav](DISK 0ms)"));
  ASSERT_TRUE(rig.channels.PlaySoundEffect(3, true));
  // The logged path is the name resolved under SOUND\SE, and the save state records that same
  // path.
  EXPECT_TRUE(rig.Logged("[ : 0] @se_loop SOUND\\SE\\door.wav"));
  auto state = rig.channels.CaptureSaveState();
  EXPECT_TRUE(state.effectPlaying[3] && state.effectLooping[3]);
  EXPECT_EQ(state.effectPaths[3], "SOUND\\SE\\door.wav");
  rig.sink->Advance(300);
  EXPECT_TRUE(rig.channels.scriptEffect(3).IsPlaying());

  // Playing once on a looping channel restarts it with looping cleared, so the 0.1 s effect has
  // ended 150 ms later.
  ASSERT_TRUE(rig.channels.PlaySoundEffect(3, false));
  EXPECT_TRUE(rig.Logged("[ : 0] @se_play SOUND\\SE\\door.wav"));
  state = rig.channels.CaptureSaveState();
  EXPECT_TRUE(state.effectPlaying[3]);
  EXPECT_FALSE(state.effectLooping[3]);
  EXPECT_FALSE(rig.channels.scriptEffect(3).IsLooping());
  rig.sink->Advance(150);
  EXPECT_FALSE(rig.channels.scriptEffect(3).IsPlaying()) << "0.1 s once";

  rig.channels.StopSoundEffect(3);
  EXPECT_TRUE(rig.Logged("[ : 0] @se_stop SOUND\\SE\\door.wav"));
  state = rig.channels.CaptureSaveState();
  // Stop clears both flags, so a save taken now restarts nothing.
  EXPECT_FALSE(state.effectPlaying[3] || state.effectLooping[3]);
}

TEST(SoundChannelsTest, EffectCommandsRefuseChannelsOutsideZeroToSeven) {
  ChannelRig rig;
  rig.dir.Write("SOUND\\SE\\door.wav", Effect());
  for (int channel : {-1, 8, 1000}) {
    SCOPED_TRACE(channel);
    // Cleared for each channel so that the five calls must write exactly five lines, one refusal
    // each, the first naming @se_load.
    AppLog().Clear();
    EXPECT_FALSE(rig.channels.LoadSoundEffect(channel, "door.wav"));
    EXPECT_FALSE(rig.channels.PlaySoundEffect(channel, true));
    rig.channels.StopSoundEffect(channel);
    rig.channels.FadeOutSoundEffect(channel, 0, false);
    rig.channels.SetSoundEffectLevel(channel, 50);
    const auto lines = AppLog().Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "[ : 0] @se_load : channel " + std::to_string(channel) + " is out of range (0-7)\n");
  }
}

TEST(SoundChannelsTest, FailuresAreLoggedWithTheScriptPosition) {
  ChannelRig rig;
  EXPECT_FALSE(rig.channels.LoadSoundEffect(2, "nothing.wav", {"SCP\\b.scp", 12}));
  EXPECT_TRUE(rig.Logged("[SCP\\b.scp : 12] @se_load failed. SOUND\\SE\\nothing.wav"));
  // Play on a channel whose load failed logs the path that load tried.
  EXPECT_FALSE(rig.channels.PlaySoundEffect(2, false, {"SCP\\b.scp", 13}));
  EXPECT_TRUE(rig.Logged("[SCP\\b.scp : 13] @se_play failed. SOUND\\SE\\nothing.wav"));
  rig.channels.PlayMusic("nothing.ogg", {"SCP\\b.scp", 14});
  EXPECT_TRUE(rig.Logged("[SCP\\b.scp : 14] @bgm_play failed. SOUND\\BGM\\nothing.ogg"));
  EXPECT_FALSE(rig.channels.music().IsPlaying());
}

TEST(SoundChannelsTest, StopMusicFadesByTypeAndStopsAtOnceWhileSkipping) {
  struct Case {
    int type;
    bool skipping;
    bool fades;
    bool stopsAtOnce;
  };
  for (const Case& c :
       {Case{0, false, false, true}, Case{2, false, true, false}, Case{2, true, false, true},
        Case{3, false, true, false}, Case{7, false, false, false}}) {
    // The trace label is type * 10 + skipping; type 2 while skipping shows as 21.
    SCOPED_TRACE(c.type * 10 + c.skipping);
    ChannelRig rig;
    rig.dir.Write("SOUND\\BGM\\theme.ogg", test::MakeOgg(kRate, 2, kRate, 440.0));
    rig.channels.PlayMusic("theme.ogg");
    rig.sink->Advance(100);
    rig.channels.StopMusic(c.type, c.skipping);
    EXPECT_EQ(rig.channels.music().IsFading(), c.fades);
    // Type 0, or any type while skipping, stops the thread at once; types 2 and 3 fade, and type 7
    // neither fades nor stops.
    EXPECT_EQ(!rig.channels.music().IsThreadRunning(), c.stopsAtOnce);
    const auto state = rig.channels.CaptureSaveState();
    // In every case the save state no longer counts the music as playing or looping.
    EXPECT_FALSE(state.musicPlaying || state.musicLooping);
  }
}

TEST(SoundChannelsTest, FadeOutOfAnEffectStopsAtOnceWhileSkipping) {
  ChannelRig rig;
  rig.dir.Write("SOUND\\SE\\door.wav", Effect());
  ASSERT_TRUE(rig.channels.LoadSoundEffect(0, "door.wav"));
  ASSERT_TRUE(rig.channels.LoadSoundEffect(1, "door.wav"));
  rig.channels.PlaySoundEffect(0, true);
  rig.channels.PlaySoundEffect(1, true);
  rig.channels.FadeOutSoundEffect(0, 1, false);
  rig.channels.FadeOutSoundEffect(1, 1, true);
  EXPECT_TRUE(rig.channels.scriptEffect(0).IsFading());
  EXPECT_FALSE(rig.channels.scriptEffect(1).IsPlaying());
  // Type 1 takes 35 ticks of 33 ms, 1155 ms, so after 1200 ms channel 0 has faded out; channel 1
  // stopped at once because skip was set.
  rig.sink->Advance(1200);
  EXPECT_FALSE(rig.channels.scriptEffect(0).IsPlaying());
  const auto state = rig.channels.CaptureSaveState();
  EXPECT_FALSE(state.effectPlaying[0] || state.effectPlaying[1]);
}

TEST(SoundChannelsTest, RestoringASaveRestartsTheMusicAndTheLoopingEffectsOnly) {
  ChannelRig rig;
  rig.dir.Write("SOUND\\BGM\\theme.ogg", test::MakeOgg(kRate, 2, kRate, 440.0));
  rig.dir.Write("SOUND\\SE\\door.wav", Effect());
  SoundSaveState saved;
  saved.musicName = "theme.ogg";
  saved.musicPlaying = true;
  saved.musicLooping = true;
  saved.effectPaths[0] = "SOUND\\SE\\door.wav";
  saved.effectPlaying[0] = true;
  saved.effectLooping[0] = true;
  saved.effectPaths[1] = "SOUND\\SE\\door.wav";
  // Channel 1 played once: restoring loads its file but does not start it. Channel 2 names a
  // missing file, yet its path stays in the state.
  saved.effectPlaying[1] = true;  // played once: not restarted
  saved.effectPaths[2] = "SOUND\\SE\\gone.wav";

  rig.channels.RestoreSaveState(saved);
  EXPECT_TRUE(rig.channels.music().IsPlaying());
  EXPECT_EQ(rig.channels.music().GetTitle(), "theme.ogg");
  EXPECT_TRUE(rig.channels.scriptEffect(0).IsPlaying());
  EXPECT_TRUE(rig.channels.scriptEffect(0).IsLooping());
  EXPECT_FALSE(rig.channels.scriptEffect(1).IsPlaying());
  EXPECT_EQ(rig.channels.scriptEffect(1).GetPath(), "SOUND\\SE\\door.wav");
  const auto state = rig.channels.CaptureSaveState();
  EXPECT_TRUE(state.effectPlaying[0] && state.effectLooping[0]);
  EXPECT_FALSE(state.effectPlaying[1]);
  EXPECT_EQ(state.effectPaths[2], "SOUND\\SE\\gone.wav");

  // StopStorySounds stops both the music and the restored looping effect.
  rig.channels.StopStorySounds();
  EXPECT_FALSE(rig.channels.music().IsPlaying());
  EXPECT_FALSE(rig.channels.scriptEffect(0).IsPlaying());
}

TEST(SoundChannelsTest, WithoutADeviceTheChannelsKeepTheStateASaveRecords) {
  test::ScopedGameDir dir;
  dir.Write("SOUND\\SE\\door.wav", Effect());
  // Create is never called, so Attach leaves the channels detached.
  CSoundDevice device;  // never created
  CSoundChannels channels;
  channels.Attach(device);
  EXPECT_FALSE(channels.IsAttached());
  AppLog().Clear();
  channels.PlayMusic("theme.ogg");
  channels.LoadSoundEffect(4, "door.wav");
  channels.PlaySoundEffect(4, true);
  channels.QueueVoices({"v1"});
  channels.PlayPendingVoice(true, 8, false);
  // Without a device no command writes a log line, yet the save state records the music, effect
  // path and flags as if they had played.
  EXPECT_TRUE(AppLog().Lines().empty());
  const auto state = channels.CaptureSaveState();
  EXPECT_EQ(state.musicName, "theme.ogg");
  EXPECT_TRUE(state.musicPlaying);
  EXPECT_EQ(state.effectPaths[4], "SOUND\\SE\\door.wav");
  EXPECT_TRUE(state.effectPlaying[4] && state.effectLooping[4]);
  // The queued voice is consumed without playing, so nothing stays pending.
  EXPECT_FALSE(channels.voicePending());
}

TEST(SoundChannelsTest, SystemSoundsLoadFromTheirFixedNames) {
  ChannelRig rig;
  for (const char* name : {"ok", "cancel", "logo", "test", "watch01", "beep01", "beep02"}) {
    rig.dir.Write(std::string("SOUND\\SE\\SYSTEM\\") + name + ".wav", Effect());
  }
  // LoadSystemSounds succeeds only when all seven fixed files are present; index 99 lies outside
  // the system channels and is ignored.
  EXPECT_TRUE(rig.channels.LoadSystemSounds());
  rig.channels.PlaySystemSound(0);
  EXPECT_TRUE(rig.channels.systemEffect(0).IsPlaying());
  rig.channels.StopSystemSound(0);
  EXPECT_FALSE(rig.channels.systemEffect(0).IsPlaying());
  rig.channels.PlaySystemSound(99);  // ignored

  // std::filesystem takes forward slashes here, while the game paths use backslashes.
  std::filesystem::remove(rig.dir.path() / "SOUND/SE/SYSTEM/logo.wav");
  EXPECT_FALSE(rig.channels.LoadSystemSounds());
  // A missing system file makes the whole load fail and logs the path of that file.
  EXPECT_TRUE(rig.LoggedContaining("SOUND\\SE\\SYSTEM\\logo.wav"));
}

}  // namespace
}  // namespace advrun
