#include "sound/voice_queue.h"

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"
#include "sound/sound_volume.h"

namespace advrun {
namespace {

constexpr int kVoiceFadeType = 3;  // 7 ticks of 6 ms

}  // namespace

void CVoiceQueue::QueueVoices(const std::vector<std::string>& names) {
  for (int i = 0; i < kStoryChannels; ++i)
    voices_[static_cast<std::size_t>(i)].StartFade(kVoiceFadeType);
  for (std::string& slot : names_) slot.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The record keeps 63 bytes and a terminating zero per name.
    names_[i % kSlots] = names[i].substr(0, kNameBytes - 1);
  }
  queueIndex_ = 0;
  voicePending_ = true;
}

void CVoiceQueue::PlayPendingVoice(bool voicesEnabled, int voiceLevel, bool skipKeyHeld) {
  if (!voicePending_) return;
  const std::string& name = names_[static_cast<std::size_t>(queueIndex_)];
  if (name.empty()) {
    voicePending_ = false;
    return;
  }
  if (voicesEnabled) {
    const int last = (channelIndex_ + kStoryChannels - 1) % kStoryChannels;
    voices_[static_cast<std::size_t>(last)].StartFade(kVoiceFadeType);
    if (!skipKeyHeld) {
      COggStream& channel = voices_[static_cast<std::size_t>(channelIndex_)];
      channel.Stop();
      // The log names the file as the game always has, below the current directory.
      const std::string shownPath =
          Utf8ToCp932(fs::GetCurrentDir()) + "\\SOUND\\VOICE\\" + name + ".ogg";
      if (channel.Open("SOUND\\VOICE\\" + name + ".ogg") != COggStream::kOpenOk) {
        LogLine(kLogError, "voice play failed. (HDD): " + shownPath);
      } else {
        LogLine(kLogDetail, "voice play : " + shownPath);
        channel.SetVolume(VoiceVolumeForLevel(voiceLevel));
        channel.Play(false);
      }
    }
    channelIndex_ = (channelIndex_ + 1) % kStoryChannels;
  }
  // With voices off the slot is passed over unheard, so the voices stay in step with the text's
  // pauses when they are switched on again.
  voicePending_ = false;
  queueIndex_ = (queueIndex_ + 1) % kSlots;
}

}  // namespace advrun
