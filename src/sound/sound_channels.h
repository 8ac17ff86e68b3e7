#pragma once
// The game's sound channels and what scripts and screens do with them: one looping music channel,
// eight script sound-effect channels (plus a second bank of eight that only follows the volume),
// sixteen system sound-effect channels for the screens, and sixteen voice channels of which the
// story rotates the first eight. Everything here runs on the main thread; the streams and fades
// run their own worker threads.
//
// Without a sound device the channels are not attached: every operation then only keeps the
// state a save records (music name and flags, effect paths and flags), so saves do not depend on
// whether the machine has a sound card.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sound/ogg_stream.h"
#include "sound/sound_buffer.h"
#include "sound/sound_device.h"
#include "sound/sound_settings.h"
#include "sound/voice_queue.h"

namespace advrun {

// Where a script command came from, for its log lines ("[file : line] message"); empty for the
// short form.
struct SoundLogOrigin {
  std::string_view source;
  int line = 0;
};

// What a save records of the sound (and what loading it restores).
struct SoundSaveState {
  std::string musicName;  // as given to "@bgm_play"
  bool musicPlaying = false;
  bool musicLooping = false;
  std::array<std::string, 8> effectPaths;  // "SOUND\SE\..." as loaded by "@se_load"
  std::array<bool, 8> effectPlaying{};
  std::array<bool, 8> effectLooping{};
};

class CSoundChannels {
 public:
  static constexpr int kScriptEffects = 8;
  static constexpr int kSystemEffects = 16;
  static constexpr int kVoices = 16;

  CSoundChannels() : voiceQueue_(voices_) {}
  CSoundChannels(const CSoundChannels&) = delete;
  CSoundChannels& operator=(const CSoundChannels&) = delete;

  // Attaches every channel to a created device. The device must outlive the channels.
  void Attach(CSoundDevice& device);
  bool IsAttached() const { return device_ != nullptr; }

  // Start-up: the volumes of the settings, 0 for a category whose switch is off.
  void ApplySettings(const SoundSettings& settings);
  // The settings screen: a new level for one category.
  void SetMusicLevel(int level);
  void SetEffectLevel(int level);  // all 16 system and all 16 script-bank effect channels
  void SetVoiceLevel(int level);   // all 16 voice channels

  // "@bgm_play": restarts the music channel with "SOUND\BGM\" + name, looping.
  void PlayMusic(std::string_view name, const SoundLogOrigin& origin = {});
  // "@bgm_stop": type 0 stops at once, 1-3 fade out (50 x 33 ms, 100 x 33 ms, 7 x 6 ms), other
  // types do nothing; while skipping every type stops at once. The music flags are cleared.
  void StopMusic(int type, bool skipping);

  // "@se_load", "@se_play"/"@se_loop", "@se_stop", "@se_fade_out", "@se_volume" on channels 0-7;
  // other channel numbers are refused with a log line.
  bool LoadSoundEffect(int channel, std::string_view name, const SoundLogOrigin& origin = {});
  bool PlaySoundEffect(int channel, bool loop, const SoundLogOrigin& origin = {});
  void StopSoundEffect(int channel, const SoundLogOrigin& origin = {});
  void FadeOutSoundEffect(int channel, int type, bool skipping, const SoundLogOrigin& origin = {});
  // v (clamped to 0-100) is the channel's level in percent of the effect volume until its next
  // "@se_load"; a later fade-out goes down from it.
  void SetSoundEffectLevel(int channel, int level, const SoundLogOrigin& origin = {});

  // Voices of the story text (see CVoiceQueue).
  void QueueVoices(const std::vector<std::string>& names) { voiceQueue_.QueueVoices(names); }
  void ContinueVoice() { voiceQueue_.ContinueVoice(); }
  void PlayPendingVoice(bool voicesEnabled, int voiceLevel, bool skipKeyHeld) {
    if (IsAttached()) {
      voiceQueue_.PlayPendingVoice(voicesEnabled, voiceLevel, skipKeyHeld);
    } else {
      voiceQueue_.PlayPendingVoice(false, voiceLevel, skipKeyHeld);
    }
  }
  bool voicePending() const { return voiceQueue_.voicePending(); }
  const CVoiceQueue& voiceQueue() const { return voiceQueue_; }

  // The seven sounds of the screens (system_sounds.h) into system channels 0-6. False when any
  // failed (each failure is logged).
  bool LoadSystemSounds();
  void PlaySystemSound(int slot);
  void StopSystemSound(int slot);

  // Stops the music, the playing script effects and the playing story voices (loading a save,
  // rollback, returning to the title).
  void StopStorySounds();
  // Fades out (type 0) the music, the playing script effects and the playing story voices.
  void FadeOutStorySounds();

  SoundSaveState CaptureSaveState() const;
  // Loading a save: stops everything of the story, reopens the music and reloads the effects, and
  // restarts the music when it was playing and the effects that were looping (effects that were
  // playing once are not restarted).
  void RestoreSaveState(const SoundSaveState& state);

  COggStream& music() { return music_; }
  CSoundBuffer& scriptEffect(int channel) {
    return scriptEffects_[static_cast<std::size_t>(channel)];
  }
  CSoundBuffer& systemEffect(int slot) { return systemEffects_[static_cast<std::size_t>(slot)]; }
  COggStream& voice(int channel) { return voices_[static_cast<std::size_t>(channel)]; }

 private:
  bool CheckEffectChannel(int channel, std::string_view command, const SoundLogOrigin& origin);
  std::uint64_t DeviceNowMs() const;

  audio::AudioDevice* device_ = nullptr;
  COggStream music_;
  std::array<CSoundBuffer, kScriptEffects> scriptEffects_;
  std::array<CSoundBuffer, kScriptEffects> effectBank2_;
  std::array<CSoundBuffer, kSystemEffects> systemEffects_;
  std::array<COggStream, kVoices> voices_;
  CVoiceQueue voiceQueue_;

  std::string musicName_;
  bool musicPlaying_ = false;
  bool musicLooping_ = false;
  std::array<std::string, kScriptEffects> effectPaths_;
  std::array<bool, kScriptEffects> effectPlaying_{};
  std::array<bool, kScriptEffects> effectLooping_{};
};

}  // namespace advrun
