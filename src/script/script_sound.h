#pragma once
// What the interpreter asks of the sound channels. The commands check their arguments and keep
// the names and flags a save records; the sound side plays and writes the commands' log lines
// ("SE loaded.. [%s](DISK %dms)", "@se_play %s", ...) with the script position it is given, because
// only it knows how long a file took to open and whether playing worked.
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

// Where a command came from, for its log lines: "[file : line] message".
struct ScriptOrigin {
  std::string_view file;
  int line = 0;
};

class ScriptSound {
 public:
  virtual ~ScriptSound() = default;

  // "@se_load": SOUND\SE\<file> into channel 0-7 (stopped first when it plays). False on failure.
  virtual bool LoadSoundEffect(int channel, std::string_view file, const ScriptOrigin& origin) = 0;
  // "@se_play" / "@se_loop": false when nothing is loaded in the channel.
  virtual bool PlaySoundEffect(int channel, bool loop, const ScriptOrigin& origin) = 0;
  virtual void StopSoundEffect(int channel, const ScriptOrigin& origin) = 0;
  // "@se_volume": the channel's level in percent of the effect volume until its next load.
  virtual void SetSoundEffectLevel(int channel, int level, const ScriptOrigin& origin) = 0;
  // "@se_fade_out": `type` is the fade type of the sound output; while the story skips the
  // channel stops at once instead.
  virtual void FadeOutSoundEffect(int channel, int type, bool skipping,
                                  const ScriptOrigin& origin) = 0;
  // "@bgm_play": SOUND\BGM\<file>, looping.
  virtual void PlayMusic(std::string_view file, const ScriptOrigin& origin) = 0;
  // "@bgm_stop": type 0 stops at once, 1-3 fade; while skipping every type stops at once.
  virtual void StopMusic(int type, bool skipping) = 0;
  // "@text": the voices still speaking fade out quickly and the page's voices (in order, up to
  // sixteen; empty for a page without voice) wait for the story frame to speak them.
  virtual void QueueVoices(const std::vector<std::string>& names) = 0;
  // The looping countdown of the timed choice.
  virtual void StartCountdownSound() = 0;
};

}  // namespace advrun
