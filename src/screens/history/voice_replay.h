#pragma once
// Playing a history entry's voice again. The replay has a voice channel of its own, beyond the
// eight the story rotates over, so it never disturbs the story's voice queue; the story's voices
// still sounding are faded out first so the replay is heard alone. An entry with several voices
// (one per pause of its page) plays them in turn, one per request.
#include <string>
#include <vector>

namespace advrun {

class CSoundChannels;
struct SYSTEMDATA;

class VoiceReplay {
 public:
  // The channel used for replays: the first one the story's rotation never uses.
  static constexpr int kReplayChannel = 8;

  VoiceReplay(CSoundChannels& channels, const SYSTEMDATA& settings)
      : channels_(channels), settings_(settings) {}

  // Voices can be replayed when the entry has one and story voices are switched on.
  bool Available(const std::vector<std::string>& voices) const;
  // Plays voice number `turn` modulo the entry's count; returns the next turn. A file that does
  // not open is logged as the story logs it and leaves the channel silent.
  int Play(const std::vector<std::string>& voices, int turn);
  void Stop();

 private:
  CSoundChannels& channels_;
  const SYSTEMDATA& settings_;
};

}  // namespace advrun
