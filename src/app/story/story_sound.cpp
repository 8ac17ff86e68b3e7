/*
 * Plays the story's sounds on the game's shared channels: script effect slots, streamed music,
 * voice streams and three system effects for the timed choice. Every call first checks that the
 * channels are attached and does nothing, or returns an unfilled result, when they are not. Effect
 * calls also ignore channels outside 0..7. Loads and opens stop the current sound first, and the
 * load calls time their disk work on the game sound's clock.
 */
#include "app/story/story_sound.h"

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"
#include "sound/sound_settings.h"
#include "sound/sound_volume.h"
#include "sound/system_sounds.h"

namespace advrun {
namespace {

constexpr int kVoiceFadeType = 3;  // about 42 ms
// The timed choice's sounds: the looping watch while the time runs, a beep per late segment and
// another when the time is up.
constexpr int kCountdownSlot = kSystemSoundWatch;
constexpr int kTickSlot = kSystemSoundBeep1;
constexpr int kTimeoutSlot = kSystemSoundBeep2;

}  // namespace

void StorySoundSystem::Release() {
  // Release may run when the sound device was never created, and then it touches no channel.
  if (sound_.IsCreated()) channels_.StopStorySounds();
}

LoadResult StorySoundSystem::LoadSoundEffect(int channel, std::string_view path) {
  LoadResult result;
  result.channel = channel;
  // On a bad channel or detached channels the result stays default-constructed apart from its
  // channel.
  if (!ValidEffect(channel) || !channels_.IsAttached()) return result;
  CSoundBuffer& effect = channels_.scriptEffect(channel);
  // A playing effect is stopped before its buffer is reloaded.
  if (effect.IsPlaying()) effect.Stop();
  const std::uint64_t start = sound_.NowMs();
  result.ok = effect.Load(path);
  // Only the Load call is timed: a start at 1000 ms and an end at 1012 ms give diskMs 12.
  result.diskMs = static_cast<int>(sound_.NowMs() - start);
  return result;
}

bool StorySoundSystem::PlaySoundEffect(int channel, bool loop) {
  if (!ValidEffect(channel) || !channels_.IsAttached()) return false;
  CSoundBuffer& effect = channels_.scriptEffect(channel);
  if (effect.IsPlaying()) effect.Stop();
  return effect.Play(loop);
}

void StorySoundSystem::StopSoundEffect(int channel) {
  if (ValidEffect(channel) && channels_.IsAttached()) channels_.scriptEffect(channel).Stop();
}

void StorySoundSystem::SetSoundEffectVolume(int channel, int volume) {
  if (ValidEffect(channel) && channels_.IsAttached())
    channels_.scriptEffect(channel).SetLevel(volume);
}

void StorySoundSystem::FadeOutSoundEffect(int channel, int type) {
  if (ValidEffect(channel) && channels_.IsAttached()) {
    channels_.scriptEffect(channel).StartFade(type);
  }
}

LoadResult StorySoundSystem::PlayMusic(std::string_view path) {
  LoadResult result;
  if (!channels_.IsAttached()) return result;
  COggStream& music = channels_.music();
  music.Stop();
  const std::uint64_t start = sound_.NowMs();
  // Only kOpenOk counts as success, and only then does the music start, looping.
  result.ok = music.Open(path) == COggStream::kOpenOk;
  result.diskMs = static_cast<int>(sound_.NowMs() - start);
  if (result.ok) music.Play(true);
  return result;
}

void StorySoundSystem::StopMusic(int type) {
  if (!channels_.IsAttached()) return;
  // Type 0 stops at once and types 1..3 fade with that type. Any other value is ignored and the
  // music keeps playing.
  if (type == 0) {
    channels_.music().Stop();
  } else if (type >= 1 && type <= 3) {
    channels_.music().StartFade(type);
  }
}

void StorySoundSystem::FadeOutVoices() {
  if (!channels_.IsAttached()) return;
  // Voice channels 0..7 fade together with the short voice fade type.
  for (int i = 0; i < 8; ++i) channels_.voice(i).StartFade(kVoiceFadeType);
}

void StorySoundSystem::StartCountdownSound() {
  if (!channels_.IsAttached()) return;
  CSoundBuffer& watch = channels_.systemEffect(kCountdownSlot);
  // Stopping first makes the looping watch start over each time the countdown begins.
  watch.Stop();
  watch.Play(true);
}

void StorySoundSystem::FadeOutVoice(int channel) {
  if (channels_.IsAttached()) channels_.voice(channel).StartFade(kVoiceFadeType);
}

void StorySoundSystem::PlayVoice(int channel, std::string_view name) {
  // The log names the file as the game always has, below the current directory.
  const std::string shownPath =
      Utf8ToCp932(fs::GetCurrentDir()) + "\\SOUND\\VOICE\\" + std::string(name) + ".ogg";
  // Detached channels log the same failure line as a failed open.
  if (!channels_.IsAttached()) {
    LogLine(kLogError, "voice play failed. (HDD): " + shownPath);
    return;
  }
  COggStream& voice = channels_.voice(channel);
  voice.Stop();
  // The file opens by a relative path, while the log shows the full path built above.
  if (voice.Open("SOUND\\VOICE\\" + std::string(name) + ".ogg") != COggStream::kOpenOk) {
    LogLine(kLogError, "voice play failed. (HDD): " + shownPath);
    return;
  }
  LogLine(kLogDetail, "voice play : " + shownPath);
  // The volume is read from the voice level setting each time a voice starts, so a changed level
  // applies from the next voice.
  voice.SetVolume(VoiceVolumeForLevel(settings_.voiceLevel));
  voice.Play(false);
}

void StorySoundSystem::StopCountdownSound() {
  if (channels_.IsAttached()) channels_.systemEffect(kCountdownSlot).Stop();
}

void StorySoundSystem::PlayCountdownTick() {
  // The tick and timeout beeps play once on their own system slots without being stopped first.
  if (channels_.IsAttached()) channels_.systemEffect(kTickSlot).Play(false);
}

void StorySoundSystem::PlayTimeoutSound() {
  if (channels_.IsAttached()) channels_.systemEffect(kTimeoutSlot).Play(false);
}

}  // namespace advrun
