#pragma once
// The story's sound: the interpreter's sound port (script effects, music, the page's voice
// fade-out and the countdown of the timed choice) and the story frame's (voices, countdown ticks,
// timeout) on the game's sound channels. The interpreter writes the log lines of its commands, so
// this side works on the channel objects directly and logs only what the story frame plays.
#include <memory>

#include "script/script_sound.h"
#include "script/story/story_ports.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "storage/system_data.h"

namespace advrun {

class StorySoundSystem final : public ScriptSound, public StorySound {
 public:
  explicit StorySoundSystem(const SYSTEMDATA& settings) : settings_(settings) {}

  // Opens the sound card (or the virtual-time sink of headless runs), attaches the channels and
  // loads the system sounds. False leaves the game silent.
  bool Create(bool headless);
  // Once per frame: the virtual sink plays exactly the frame's time.
  void AdvanceFrame(int elapsedMs) {
    if (device_.IsCreated()) device_.AdvanceFrame(static_cast<std::uint32_t>(elapsedMs));
  }
  void Release();

  CSoundChannels& Channels() { return channels_; }

  // ScriptSound.
  LoadResult LoadSoundEffect(int channel, std::string_view path) override;
  bool PlaySoundEffect(int channel, bool loop) override;
  void StopSoundEffect(int channel) override;
  void SetSoundEffectVolume(int channel, int volume) override;
  void FadeOutSoundEffect(int channel, int type) override;
  LoadResult PlayMusic(std::string_view path) override;
  void StopMusic(int type) override;
  void FadeOutVoices() override;
  void StartCountdownSound() override;

  // StorySound.
  bool VoicesEnabled() const override { return settings_.voiceEnabled != 0; }
  void FadeOutVoice(int channel) override;
  void PlayVoice(int channel, std::string_view name) override;
  void StopCountdownSound() override;
  void PlayCountdownTick() override;
  void PlayTimeoutSound() override;

 private:
  bool ValidEffect(int channel) const { return channel >= 0 && channel < 8; }

  const SYSTEMDATA& settings_;
  CSoundDevice device_;
  CSoundChannels channels_;
};

}  // namespace advrun
