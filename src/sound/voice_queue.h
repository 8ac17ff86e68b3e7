#pragma once
// The voices of one page of story text. "@text" queues up to sixteen voice names; the first is
// spoken when the text starts and each further one when the player continues past a pause or a
// page. Voices rotate over the first eight voice channels, so a new voice never waits for the
// previous one: that one fades out in about 42 ms while the new one starts on the next channel.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "sound/ogg_stream.h"

namespace advrun {

class CVoiceQueue {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kStoryChannels = 8;
  static constexpr std::size_t kNameBytes = 64;  // including the terminating zero of the record

  using VoiceChannels = std::array<COggStream, 16>;

  explicit CVoiceQueue(VoiceChannels& voices) : voices_(voices) {}

  // Fades out the story voice channels, empties the queue, writes the names into the slots from
  // slot 0 (a 17th name wraps to slot 0) and marks the first one pending.
  void QueueVoices(const std::vector<std::string>& names);
  // The player continued past a pause or a page: the next queued voice may play.
  void ContinueVoice() { voicePending_ = true; }
  // Called every frame of text typing while a voice is pending. Plays the voice of the current
  // slot on the next channel when voices are on (unless the skip key is held), and moves on by one
  // slot. An empty slot ends the voices of this text: nothing is pending any more, so the queue
  // never wraps around to voices already spoken.
  void PlayPendingVoice(bool voicesEnabled, int voiceLevel, bool skipKeyHeld);

  bool voicePending() const { return voicePending_; }
  int queueIndex() const { return queueIndex_; }
  // The channel the next voice will use (0-7).
  int channelIndex() const { return channelIndex_; }
  const std::string& slot(int i) const { return names_[static_cast<std::size_t>(i)]; }

 private:
  VoiceChannels& voices_;
  std::array<std::string, kSlots> names_;
  int queueIndex_ = 0;
  int channelIndex_ = 0;
  bool voicePending_ = false;
};

}  // namespace advrun
