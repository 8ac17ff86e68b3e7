#pragma once
// The story's sound on the game's channels: the interpreter's sound port (script effects, music,
// the page's voices, the countdown of the timed choice) and the story frame's (speaking the queued
// voices, the countdown ticks and the timeout). Everything goes through CSoundChannels and its
// voice queue, which play, keep what a save records and write the commands' log lines.
#include "screens/story/story_ports.h"
#include "script/script_sound.h"
#include "sound/sound_channels.h"
#include "storage/system_data.h"

namespace advrun {

class StorySoundAdapter final : public ScriptSound, public StorySound {
 public:
  // The channels belong to the game; the settings are read at each voice (switch and level).
  StorySoundAdapter(CSoundChannels& channels, const SYSTEMDATA& settings)
      : channels_(channels), settings_(settings) {}

  // ScriptSound.
  bool LoadSoundEffect(int channel, std::string_view file, const ScriptOrigin& origin) override;
  bool PlaySoundEffect(int channel, bool loop, const ScriptOrigin& origin) override;
  void StopSoundEffect(int channel, const ScriptOrigin& origin) override;
  void SetSoundEffectLevel(int channel, int level, const ScriptOrigin& origin) override;
  void FadeOutSoundEffect(int channel, int type, bool skipping,
                          const ScriptOrigin& origin) override;
  void PlayMusic(std::string_view file, const ScriptOrigin& origin) override;
  void StopMusic(int type, bool skipping) override { channels_.StopMusic(type, skipping); }
  void QueueVoices(const std::vector<std::string>& names) override {
    channels_.QueueVoices(names);
  }
  void StartCountdownSound() override;

  // StorySound.
  bool VoicePending() const override { return channels_.voicePending(); }
  void PlayPendingVoice(bool skipKeyHeld) override;
  void ContinueVoice() override { channels_.ContinueVoice(); }
  void PlaySystemSound(int slot) override { channels_.PlaySystemSound(slot); }
  void StopCountdownSound() override;
  void PlayCountdownTick() override;
  void PlayTimeoutSound() override;

 private:
  CSoundChannels& channels_;
  const SYSTEMDATA& settings_;
};

}  // namespace advrun
