#pragma once
// What the interpreter asks of the sound channels. Paths are full game paths ("SOUND\SE\x.wav",
// "SOUND\BGM\x.ogg"); the commands write the log lines from the results.
#include <string_view>

#include "script/load_result.h"

namespace advrun {

class ScriptSound {
 public:
  virtual ~ScriptSound() = default;

  virtual LoadResult LoadSoundEffect(int channel, std::string_view path) = 0;
  // False when nothing is loaded in the channel.
  virtual bool PlaySoundEffect(int channel, bool loop) = 0;
  virtual void StopSoundEffect(int channel) = 0;
  virtual void SetSoundEffectVolume(int channel, int volume) = 0;
  // `type` is the fade type of the sound output; the command stops the channel itself instead
  // while the story skips.
  virtual void FadeOutSoundEffect(int channel, int type) = 0;
  virtual LoadResult PlayMusic(std::string_view path) = 0;
  // Type 0 stops at once, 1-3 fade; the command passes 0 while the story skips.
  virtual void StopMusic(int type) = 0;
  // The quick fade-out (type 3) of the eight story voice channels, at the start of every page.
  virtual void FadeOutVoices() = 0;
  // The looping countdown of the timed choice.
  virtual void StartCountdownSound() = 0;
};

}  // namespace advrun
