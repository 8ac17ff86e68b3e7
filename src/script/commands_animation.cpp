// Animation commands: a 32-frame pattern table played on character slots "B" and "C".
#include <cstdio>
#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/command_syntax.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {

// Like Start, Pause, Play and Stop below, it takes no argument and returns kEndStep.
ScriptEngine::Flow ScriptEngine::CmdAnimeInit(const std::string&) {
  ports_.scene->AnimeInit();
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdAnimeSet(const std::string& command) {
  // One token "frame,pattern,wait", for example "3,12,100", which sets frame 3 to pattern 12 with
  // wait 100.
  const std::string argument = reader_.ReadToken();
  const auto fields = SplitCommas(argument);
  char buffer[1024];
  // Fewer than three values is logged with both the command and its token, and the table is left
  // unchanged.
  if (fields.size() < 3) {
    static const std::string kFailed = Sjis("@anim_set failed : [引数エラー] : %s %s ");
    std::snprintf(buffer, sizeof(buffer), kFailed.c_str(), command.c_str(), argument.c_str());
    LogScript(kLogError, buffer);
    return Flow::kContinue;
  }
  const int frame = PlainDecimal(fields[0]);
  const int pattern = PlainDecimal(fields[1]);
  const int wait = PlainDecimal(fields[2]);
  // Only the frame is range-checked: 32 or more, or a negative value, is refused. The pattern and
  // wait are passed through as read.
  if (frame < 0 || frame >= kAnimeFrameCount) {
    LogNumberError(command, argument);
    return Flow::kContinue;
  }
  ports_.scene->AnimeSet(frame, pattern, wait);
  std::snprintf(buffer, sizeof(buffer), "@anime_set : No[%d]Pat[%d]Wait[%d]", frame, pattern, wait);
  LogScript(kLogDetail, buffer);
  // Unlike the other animation commands, it returns kContinue instead of kEndStep.
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdAnimeStart(const std::string&) {
  ports_.scene->AnimeStart();
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdAnimePause(const std::string&) {
  ports_.scene->AnimePause();
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdAnimePlay(const std::string&) {
  ports_.scene->AnimePlay();
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdAnimeStop(const std::string&) {
  ports_.scene->AnimeStop();
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdAnimeLoad(const std::string& command) {
  const std::string argument = reader_.ReadToken();
  const auto fields = SplitCommas(argument);
  if (fields.size() < 2) {
    LogArgumentError(command, argument);
    return Flow::kEndStep;
  }
  const int number = PlainDecimal(fields[0]);
  const std::string file(fields[1]);
  // The file is looked up under CHR\. The result reports the slot and channel it went to, and both
  // appear in the log line.
  const LoadResult result = ports_.scene->AnimeLoad(number, "CHR\\" + file);
  char buffer[1024];
  std::snprintf(buffer, sizeof(buffer),
                result.ok ? "@anime_load. ANIME_NO(%d) [CHR(%d) BUFFER(%d)] : %s"
                          : "@anime_load failed. ANIME_NO(%d) [CHR(%d) BUFFER(%d)] : %s",
                number, result.slot, result.channel, file.c_str());
  // Success logs at detail level and failure at error level, from the same fields.
  LogScript(result.ok ? kLogDetail : kLogError, buffer);
  return Flow::kEndStep;
}

}  // namespace advrun
