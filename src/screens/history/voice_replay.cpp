/*
 * Replays an entry's voices one at a time on a channel of their own. Play picks a voice by turn,
 * fades the story voices still sounding, stops the previous replay, opens the file, sets it to the
 * settings' voice level and returns the turn for the next request; Stop silences only that
 * channel.
 */
#include "screens/history/voice_replay.h"

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"
#include "sound/sound_channels.h"
#include "sound/sound_volume.h"
#include "sound/voice_queue.h"
#include "storage/system_data.h"

namespace advrun {
namespace {

constexpr int kQuickFade = 3;  // 7 ticks of 6 ms, as a new story voice fades the last one

}  // namespace

bool VoiceReplay::Available(const std::vector<std::string>& voices) const {
  return !voices.empty() && settings_.voiceEnabled != 0;
}

int VoiceReplay::Play(const std::vector<std::string>& voices, int turn) {
  if (!Available(voices)) return turn;
  const int count = static_cast<int>(voices.size());
  // The double modulo keeps a negative turn in range: turn -1 with 3 voices gives ((-1 % 3) + 3) %
  // 3 = 2.
  const int index = ((turn % count) + count) % count;
  // Without attached channels nothing sounds, but the turn still advances so the next request
  // moves on.
  if (!channels_.IsAttached()) return (index + 1) % count;
  for (int i = 0; i < CVoiceQueue::kStoryChannels; ++i) {
    COggStream& story = channels_.voice(i);
    if (story.IsPlaying()) story.StartFade(kQuickFade);
  }
  COggStream& channel = channels_.voice(kReplayChannel);
  channel.Stop();
  const std::string& name = voices[static_cast<std::size_t>(index)];
  const std::string shownPath =
      Utf8ToCp932(fs::GetCurrentDir()) + "\\SOUND\\VOICE\\" + name + ".ogg";
  if (channel.Open("SOUND\\VOICE\\" + name + ".ogg") != COggStream::kOpenOk) {
    LogLine(kLogError, "voice play failed. (HDD): " + shownPath);
  } else {
    LogLine(kLogDetail, "voice play : " + shownPath);
    channel.SetVolume(VoiceVolumeForLevel(settings_.voiceLevel));
    channel.Play(false);
  }
  return (index + 1) % count;
}

void VoiceReplay::Stop() {
  if (channels_.IsAttached()) channels_.voice(kReplayChannel).Stop();
}

}  // namespace advrun
