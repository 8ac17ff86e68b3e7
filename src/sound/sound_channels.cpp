/*
 * Routes script commands, settings changes and save loading to the music, effect and voice
 * channels. Each script command first records what a save keeps: the music name and flags, and the
 * effect paths and flags. Only then, when a device is attached, does it stop, open or play the
 * real channel. So Attach must come before anything is heard, while the recorded state comes out
 * the same with or without a device. Failures become error lines tagged with the command's origin.
 * Successful loads log their disk time as measured on the device clock. RestoreSaveState rebuilds
 * the channels from a captured state.
 */
#include "sound/sound_channels.h"

#include <cstdio>

#include "app/base/log.h"
#include "sound/sound_volume.h"
#include "sound/system_sounds.h"

namespace advrun {
namespace {

// Prefixes joined to script names. The effect path stored in effectPaths_ keeps its prefix, so it
// can be loaded again as is.
constexpr char kMusicFolder[] = "SOUND\\BGM\\";
constexpr char kEffectFolder[] = "SOUND\\SE\\";

void Log(int level, const std::string& message, const SoundLogOrigin& origin) {
  LogAt(level, message, origin.source, origin.line);
}

// Formats a measured load time for the log; for example, 12 ms gives "(DISK 12ms)".
std::string DiskTime(std::uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof(text), "(DISK %dms)", static_cast<int>(ms));
  return text;
}

}  // namespace

// A device object holding no device leaves the channels unattached and every channel untouched.
// All five groups, the second effect bank included, share the one device pointer.
void CSoundChannels::Attach(CSoundDevice& device) {
  device_ = device.device();
  if (device_ == nullptr) return;
  music_.Attach(device_);
  for (auto& e : scriptEffects_) e.Attach(device_);
  for (auto& e : effectBank2_) e.Attach(device_);
  for (auto& e : systemEffects_) e.Attach(device_);
  for (auto& v : voices_) v.Attach(device_);
}

std::uint64_t CSoundChannels::DeviceNowMs() const {
  // The device's clock: real milliseconds with a sound card, and a virtual clock that stands still
  // during a frame in headless runs, so their logs are the same on every run.
  return device_ != nullptr ? device_->NowMs() : 0;
}

// A switched-off category gets volume 0 instead of its level's volume. For example, music off at
// level 8 gives 0, and music on at level 8 gives MusicVolumeForLevel(8) = 72.
void CSoundChannels::ApplySettings(const SoundSettings& settings) {
  music_.SetVolume(settings.musicEnabled ? MusicVolumeForLevel(settings.musicLevel) : 0);
  const int effect = settings.effectsEnabled ? EffectVolumeForLevel(settings.effectLevel) : 0;
  for (auto& e : systemEffects_) e.SetVolume(effect);
  for (auto& e : scriptEffects_) e.SetVolume(effect);
  for (auto& e : effectBank2_) e.SetVolume(effect);
  const int voice = settings.voicesEnabled ? VoiceVolumeForLevel(settings.voiceLevel) : 0;
  for (auto& v : voices_) v.SetVolume(voice);
}

// These three set the level's volume regardless of the category's on/off switch.
void CSoundChannels::SetMusicLevel(int level) { music_.SetVolume(MusicVolumeForLevel(level)); }

void CSoundChannels::SetEffectLevel(int level) {
  const int volume = EffectVolumeForLevel(level);
  for (auto& e : systemEffects_) e.SetVolume(volume);
  for (auto& e : scriptEffects_) e.SetVolume(volume);
  for (auto& e : effectBank2_) e.SetVolume(volume);
}

void CSoundChannels::SetVoiceLevel(int level) {
  const int volume = VoiceVolumeForLevel(level);
  for (auto& v : voices_) v.SetVolume(volume);
}

// The save state is written before the attach check, so an unattached run still records the music
// as playing and looping.
void CSoundChannels::PlayMusic(std::string_view name, const SoundLogOrigin& origin) {
  musicName_ = std::string(name);
  musicPlaying_ = true;
  musicLooping_ = true;
  if (!IsAttached()) return;
  // Stopping first means a failed Open leaves the channel silent rather than still playing the
  // previous track.
  music_.Stop();
  const std::string path = kMusicFolder + std::string(name);
  // The two clock reads bracket only Open. In headless runs the clock stands still within a frame,
  // so the log shows the same time on every run.
  const std::uint64_t start = DeviceNowMs();
  if (music_.Open(path) != COggStream::kOpenOk) {
    Log(kLogError, "@bgm_play failed. " + path, origin);
    return;
  }
  Log(kLogDetail, "BGM loaded.. [" + std::string(name) + "]" + DiskTime(DeviceNowMs() - start),
      origin);
  music_.Play(true);
}

void CSoundChannels::StopMusic(int type, bool skipping) {
  musicPlaying_ = false;
  musicLooping_ = false;
  // Skipping turns every type into an immediate stop; for example, type 2 while skipping does not
  // fade. The flags were already cleared above for every type.
  if (skipping) type = 0;
  if (type == 0) {
    music_.Stop();
  } else if (type >= 1 && type <= 3) {
    music_.StartFade(type);
  }
}

// Shared range check for channels 0 to kScriptEffects - 1. Every caller returns before touching
// any state when it fails.
bool CSoundChannels::CheckEffectChannel(int channel, std::string_view command,
                                        const SoundLogOrigin& origin) {
  if (channel >= 0 && channel < kScriptEffects) return true;
  Log(kLogError,
      std::string(command) + " : channel " + std::to_string(channel) + " is out of range (0-7)",
      origin);
  return false;
}

bool CSoundChannels::LoadSoundEffect(int channel, std::string_view name,
                                     const SoundLogOrigin& origin) {
  if (!CheckEffectChannel(channel, "@se_load", origin)) return false;
  const std::string path = kEffectFolder + std::string(name);
  // The path is recorded before the attach check so that a save keeps it without a device.
  // PlaySoundEffect and its log lines reuse this recorded path.
  effectPaths_[static_cast<std::size_t>(channel)] = path;
  if (!IsAttached()) return false;
  CSoundBuffer& effect = scriptEffect(channel);
  if (effect.IsPlaying()) effect.Stop();
  const std::uint64_t start = DeviceNowMs();
  // On failure the recorded path stays, so a later save still names the file.
  if (!effect.Load(path)) {
    Log(kLogError, "@se_load failed. " + path, origin);
    return false;
  }
  Log(kLogDetail, "SE loaded.. [" + std::string(name) + "]" + DiskTime(DeviceNowMs() - start),
      origin);
  return true;
}

// Play uses whatever buffer the channel last loaded. The command chosen here also labels the
// range-check and log lines.
bool CSoundChannels::PlaySoundEffect(int channel, bool loop, const SoundLogOrigin& origin) {
  const char* command = loop ? "@se_loop" : "@se_play";
  if (!CheckEffectChannel(channel, command, origin)) return false;
  const auto index = static_cast<std::size_t>(channel);
  // The flags are set before the attach check and before Play, so they stay set even when playback
  // fails.
  effectPlaying_[index] = true;
  effectLooping_[index] = loop;
  if (!IsAttached()) return false;
  CSoundBuffer& effect = scriptEffect(channel);
  if (effect.IsPlaying()) effect.Stop();
  const std::string& path = effectPaths_[index];
  if (!effect.Play(loop)) {
    Log(kLogError, std::string(command) + " failed. " + path, origin);
    return false;
  }
  Log(kLogDetail, std::string(command) + " " + path, origin);
  return true;
}

void CSoundChannels::StopSoundEffect(int channel, const SoundLogOrigin& origin) {
  if (!CheckEffectChannel(channel, "@se_stop", origin)) return;
  const auto index = static_cast<std::size_t>(channel);
  effectPlaying_[index] = false;
  effectLooping_[index] = false;
  if (!IsAttached()) return;
  scriptEffect(channel).Stop();
  Log(kLogDetail, "@se_stop " + effectPaths_[index], origin);
}

void CSoundChannels::FadeOutSoundEffect(int channel, int type, bool skipping,
                                        const SoundLogOrigin& origin) {
  if (!CheckEffectChannel(channel, "@se_fade_out", origin)) return;
  const auto index = static_cast<std::size_t>(channel);
  effectPlaying_[index] = false;
  effectLooping_[index] = false;
  if (!IsAttached()) return;
  // While skipping, the effect stops at once whatever the type. Otherwise the type goes to
  // StartFade as given.
  if (skipping) {
    scriptEffect(channel).Stop();
  } else {
    scriptEffect(channel).StartFade(type);
  }
}

// The per-channel level is not part of SoundSaveState.
void CSoundChannels::SetSoundEffectLevel(int channel, int level, const SoundLogOrigin& origin) {
  if (!CheckEffectChannel(channel, "@se_volume", origin)) return;
  scriptEffect(channel).SetLevel(level);
}

bool CSoundChannels::LoadSystemSounds() {
  if (!IsAttached()) return false;
  // Every slot is tried even after a failure, so one missing file does not keep the later sounds
  // from loading.
  bool all = true;
  for (int slot = 0; slot < kSystemSoundCount; ++slot) {
    std::string error;
    if (!systemEffect(slot).Load(kSystemSoundFiles[slot], &error)) {
      LogLine(kLogError, std::string("system sound load failed. ") + kSystemSoundFiles[slot] +
                             " (" + error + ")");
      all = false;
    }
  }
  return all;
}

void CSoundChannels::PlaySystemSound(int slot) {
  // Slots outside 0-15 are ignored without a log line, unlike the script effect channels.
  if (slot < 0 || slot >= kSystemEffects) return;
  systemEffect(slot).Play(false);
}

void CSoundChannels::StopSystemSound(int slot) {
  if (slot < 0 || slot >= kSystemEffects) return;
  systemEffect(slot).Stop();
}

void CSoundChannels::StopStorySounds() {
  music_.Stop();
  for (auto& e : scriptEffects_) {
    if (e.IsPlaying()) e.Stop();
  }
  // Only voices 0 to CVoiceQueue::kStoryChannels - 1 belong to the story; voices 8-15 are left as
  // they are.
  for (int i = 0; i < CVoiceQueue::kStoryChannels; ++i) {
    if (voice(i).IsPlaying()) voice(i).Stop();
  }
}

void CSoundChannels::FadeOutStorySounds() {
  // The music fades unconditionally, while effects and voices fade only when playing.
  music_.StartFade(0);
  for (auto& e : scriptEffects_) {
    if (e.IsPlaying()) e.StartFade(0);
  }
  for (int i = 0; i < CVoiceQueue::kStoryChannels; ++i) {
    if (voice(i).IsPlaying()) voice(i).StartFade(0);
  }
}

SoundSaveState CSoundChannels::CaptureSaveState() const {
  // A copy of the recorded fields that never queries the channels.
  SoundSaveState state;
  state.musicName = musicName_;
  state.musicPlaying = musicPlaying_;
  state.musicLooping = musicLooping_;
  state.effectPaths = effectPaths_;
  state.effectPlaying = effectPlaying_;
  state.effectLooping = effectLooping_;
  return state;
}

void CSoundChannels::RestoreSaveState(const SoundSaveState& state) {
  // Every flag is cleared first, so only what the state marks as playing is set again below.
  musicPlaying_ = false;
  musicLooping_ = false;
  effectPlaying_.fill(false);
  effectLooping_.fill(false);

  music_.Stop();
  musicName_ = state.musicName;
  if (state.musicPlaying) {
    musicPlaying_ = true;
    musicLooping_ = state.musicLooping;
  }
  // The music is reopened whenever a name was saved, but it plays only when musicPlaying was set.
  // For example, {"a.ogg", playing, looping} opens "SOUND\BGM\a.ogg" and plays it looping.
  if (IsAttached() && !state.musicName.empty() &&
      music_.Open(kMusicFolder + state.musicName) == COggStream::kOpenOk && state.musicPlaying) {
    music_.Play(state.musicLooping);
  }

  // One index serves script effect i and voice i, so the eight story voices are stopped here too.
  for (int i = 0; i < kScriptEffects; ++i) {
    const auto index = static_cast<std::size_t>(i);
    scriptEffect(i).Stop();
    voice(i).Stop();
    effectPaths_[index] = state.effectPaths[index];
    // Only effects that were both playing and looping come back. Playing once (looping false)
    // restores the path and reloads the buffer, but leaves both flags false and the channel
    // silent.
    const bool restart = state.effectPlaying[index] && state.effectLooping[index];
    if (restart) {
      effectPlaying_[index] = true;
      effectLooping_[index] = true;
    }
    if (!IsAttached() || state.effectPaths[index].empty()) continue;
    if (scriptEffect(i).Load(state.effectPaths[index]) && restart) scriptEffect(i).Play(true);
  }
}

}  // namespace advrun
