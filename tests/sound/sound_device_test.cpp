// A machine whose sound card cannot be opened still keeps the game's sound timing: the device
// falls back to the virtual-time sink, says so once in the log, and a voice's stream runs and ends
// on the frames' clock as it would on a card.
#include "sound/sound_device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "app/base/log.h"
#include "sound/sound_channels.h"
#include "sound_fixtures.h"

namespace advrun {
namespace {

// Sets an environment variable for the scope of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old, hadOld_ = true;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (hadOld_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(SoundDeviceTest, WithoutASoundCardTheGameRunsSilentOnTheFrameClock) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  test::ScopedGameDir dir;
  dir.Write("SOUND\\VOICE\\half.ogg", test::MakeOgg(22050, 1, 44100, 300.0));  // 500 ms
  AppLog().Clear();
  CSoundDevice device;
  ASSERT_TRUE(device.Create(SoundOutput::kSoundCard));
  ASSERT_NE(device.virtualSink(), nullptr);
  int silentLines = 0;
  for (const std::string& line : AppLog().Lines()) {
    silentLines += line.find("the game runs silent") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(silentLines, 1);

  CSoundChannels channels;
  channels.Attach(device);
  ASSERT_TRUE(channels.IsAttached());
  channels.ApplySettings(SoundSettings{});
  channels.QueueVoices({"half"});
  channels.PlayPendingVoice(true, 8, false);
  ASSERT_TRUE(channels.voice(0).IsThreadRunning());
  // Frames of 16 ms drive the sound clock: the voice's stream is still at work within its 500 ms
  // and ends by itself once its last buffer half has been played (its halves last a second).
  int elapsed = 0;
  for (; elapsed < 400; elapsed += 16) device.AdvanceFrame(16);
  EXPECT_EQ(device.device()->NowMs(), static_cast<std::uint64_t>(elapsed));
  EXPECT_TRUE(channels.voice(0).IsThreadRunning()) << "ended after " << elapsed << " ms";
  for (; elapsed < 2000 && channels.voice(0).IsThreadRunning(); elapsed += 16) {
    device.AdvanceFrame(16);
  }
  EXPECT_FALSE(channels.voice(0).IsThreadRunning());
  EXPECT_LE(elapsed, 1100);
}

}  // namespace
}  // namespace advrun
