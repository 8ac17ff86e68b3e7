#pragma once
// The story's sound: the interpreter's sound port (script effects, music, the page's voice
// fade-out and the countdown of the timed choice) and the story frame's (voices, countdown ticks,
// timeout) on the game's sound channels. The interpreter writes the log lines of its commands, so
// this side works on the channel objects directly and logs only what the story frame plays.
#include "app/game_sound.h"
#include "script/script_sound.h"
#include "script/story/story_ports.h"
#include "storage/system_data.h"

namespace advrun {

class StorySoundSystem final : public ScriptSound, public StorySound {
 public:
  // The channels are the game's (GameSound); the story only plays on them.
  StorySoundSystem(GameSound& sound, const SYSTEMDATA& settings)
      : sound_(sound), channels_(sound.Channels()), settings_(settings) {}

  // Stops what the story plays (music, script effects, voices) when the story's resources go.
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

  GameSound& sound_;
  CSoundChannels& channels_;
  const SYSTEMDATA& settings_;
};

}  // namespace advrun
