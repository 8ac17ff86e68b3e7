/*
 * Passes the script's sound commands to CSoundChannels with each command's script file and line
 * for the log, and maps the timed choice's countdown, tick and timeout to three system sound
 * slots. Voices read the voice switch and level from the settings at each call, so a changed
 * setting applies to the next voice. The countdown, tick and timeout calls do nothing while the
 * channels are not attached.
 */
#include "screens/story/story_sound_adapter.h"

#include "sound/system_sounds.h"

namespace advrun {
namespace {

// The timed choice's sounds: the looping watch while the time runs, a beep per late segment and
// another when the time is up.
constexpr int kCountdownSlot = kSystemSoundWatch;
constexpr int kTickSlot = kSystemSoundBeep1;
constexpr int kTimeoutSlot = kSystemSoundBeep2;

// Only the file and the line of the script origin reach the sound log.
SoundLogOrigin LogOrigin(const ScriptOrigin& origin) { return {origin.file, origin.line}; }

}  // namespace

bool StorySoundAdapter::LoadSoundEffect(int channel, std::string_view file,
                                        const ScriptOrigin& origin) {
  return channels_.LoadSoundEffect(channel, file, LogOrigin(origin));
}

bool StorySoundAdapter::PlaySoundEffect(int channel, bool loop, const ScriptOrigin& origin) {
  return channels_.PlaySoundEffect(channel, loop, LogOrigin(origin));
}

void StorySoundAdapter::StopSoundEffect(int channel, const ScriptOrigin& origin) {
  channels_.StopSoundEffect(channel, LogOrigin(origin));
}

void StorySoundAdapter::SetSoundEffectLevel(int channel, int level, const ScriptOrigin& origin) {
  channels_.SetSoundEffectLevel(channel, level, LogOrigin(origin));
}

void StorySoundAdapter::FadeOutSoundEffect(int channel, int type, bool skipping,
                                           const ScriptOrigin& origin) {
  channels_.FadeOutSoundEffect(channel, type, skipping, LogOrigin(origin));
}

void StorySoundAdapter::PlayMusic(std::string_view file, const ScriptOrigin& origin) {
  channels_.PlayMusic(file, LogOrigin(origin));
}

void StorySoundAdapter::PlayPendingVoice(bool skipKeyHeld) {
  // voiceEnabled is stored as a number; any nonzero value turns voices on.
  channels_.PlayPendingVoice(settings_.voiceEnabled != 0, settings_.voiceLevel, skipKeyHeld);
}

void StorySoundAdapter::StartCountdownSound() {
  if (!channels_.IsAttached()) return;
  CSoundBuffer& watch = channels_.systemEffect(kCountdownSlot);
  // Stopping first makes a countdown that is already looping start again from its beginning.
  watch.Stop();
  watch.Play(true);
}

void StorySoundAdapter::StopCountdownSound() {
  if (channels_.IsAttached()) channels_.StopSystemSound(kCountdownSlot);
}

void StorySoundAdapter::PlayCountdownTick() {
  if (channels_.IsAttached()) channels_.PlaySystemSound(kTickSlot);
}

void StorySoundAdapter::PlayTimeoutSound() {
  if (channels_.IsAttached()) channels_.PlaySystemSound(kTimeoutSlot);
}

}  // namespace advrun
