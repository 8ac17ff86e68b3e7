// Replaying a history entry's voice on the virtual sink: the voice is heard on the replay channel,
// the entry's voices play in turn, the switch in the settings is honoured and a missing file is
// logged as the story logs it.
#include "screens/history/voice_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/base/log.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "sound/sound_fixtures.h"
#include "storage/system_data.h"

namespace advrun {
namespace {

constexpr int kRate = 44100;

struct ReplayRig {
  ReplayRig() {
    device.Create(SoundOutput::kVirtual, kRate);
    sink = device.virtualSink();
    channels.Attach(device);
    channels.ApplySettings(SoundSettings{});
    AppLog().Clear();
  }
  int LinesContaining(const std::string& text) const {
    int n = 0;
    for (const auto& line : AppLog().Lines()) n += line.find(text) != std::string::npos;
    return n;
  }
  // The loudest sample of the next `ms` milliseconds of output.
  int Peak(std::uint32_t ms) {
    sink->SetCapture(true);
    sink->Advance(ms);
    int peak = 0;
    for (const std::int16_t s : sink->TakeCaptured()) peak = std::max(peak, std::abs(int{s}));
    return peak;
  }

  test::ScopedGameDir dir;
  CSoundDevice device;
  audio::VirtualAudioSink* sink = nullptr;
  CSoundChannels channels;
  SYSTEMDATA settings;
};

TEST(VoiceReplayTest, AnEntrysVoicesAreHeardInTurnOnTheReplayChannel) {
  ReplayRig rig;
  rig.dir.Write("SOUND\\VOICE\\a01.ogg", test::MakeOgg(kRate / 2, 1, kRate, 300.0));
  rig.dir.Write("SOUND\\VOICE\\a02.ogg", test::MakeOgg(kRate / 2, 1, kRate, 500.0));
  VoiceReplay replay(rig.channels, rig.settings);
  const std::vector<std::string> voices = {"a01", "a02"};
  ASSERT_TRUE(replay.Available(voices));
  EXPECT_EQ(rig.Peak(100), 0);

  int turn = replay.Play(voices, 0);
  EXPECT_EQ(turn, 1);
  EXPECT_EQ(rig.channels.voice(VoiceReplay::kReplayChannel).GetTitle(), "a01.ogg");
  EXPECT_GT(rig.Peak(200), 1000);
  turn = replay.Play(voices, turn);
  EXPECT_EQ(turn, 0);  // back to the first voice next time
  EXPECT_EQ(rig.channels.voice(VoiceReplay::kReplayChannel).GetTitle(), "a02.ogg");
  EXPECT_EQ(rig.LinesContaining("voice play : "), 2);
  // The story's rotation is untouched.
  EXPECT_EQ(rig.channels.voiceQueue().channelIndex(), 0);

  replay.Stop();
  rig.Peak(50);  // what was already mixed drains
  EXPECT_EQ(rig.Peak(100), 0);
}

TEST(VoiceReplayTest, NothingPlaysWithoutAVoiceOrWithVoicesOffAndAMissingFileIsLogged) {
  ReplayRig rig;
  VoiceReplay replay(rig.channels, rig.settings);
  EXPECT_FALSE(replay.Available({}));
  rig.settings.voiceEnabled = 0;
  EXPECT_FALSE(replay.Available({"a01"}));
  EXPECT_EQ(replay.Play({"a01"}, 0), 0);
  EXPECT_EQ(rig.LinesContaining("voice play"), 0);

  rig.settings.voiceEnabled = 1;
  replay.Play({"missing"}, 0);
  EXPECT_EQ(rig.LinesContaining("voice play failed. (HDD): "), 1);
  EXPECT_EQ(rig.Peak(100), 0);
}

}  // namespace
}  // namespace advrun
