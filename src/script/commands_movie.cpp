// Movie commands. Opening one of the movies "f1add.mpg" .. "f9add.mpg" unlocks it in the data
// file even when the file itself is missing.
#include <cstdio>
#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/script_engine.h"

namespace advrun {
namespace {

// "f3add.mpg" has size 9 and digit '3', so it gives index 2. "f0add.mpg", "F3add.mpg" and longer
// names give -1.
int UnlockableMovieIndex(std::string_view file) {
  if (file.size() == 9 && file[0] == 'f' && file[1] >= '1' && file[1] <= '9' &&
      file.substr(2) == "add.mpg") {
    return file[1] - '1';
  }
  return -1;
}

}  // namespace

ScriptEngine::Flow ScriptEngine::CmdMovieLoad(const std::string&) {
  const std::string file = reader_.ReadToken();
  const int flag = UnlockableMovieIndex(file);
  if (flag >= 0) {
    ports_.unlocks->SetMovieFlag(flag);
    static const std::string kOpened = Sjis("%s[%d] のムービーをオープンしました。");
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), kOpened.c_str(), file.c_str(), flag);
    LogShort(kLogInfo, buffer);
  }
  // The system-data setting picks the folder the file is opened from. The unlock above does not
  // depend on it.
  const char* folder = ports_.systemData->HighQualityMovies() ? "DATA\\1\\" : "DATA\\2\\";
  ports_.movie->Open(folder + file);
  // The last four characters, such as ".mpg", are dropped. A name shorter than four characters is
  // stored empty.
  const std::size_t stem = file.size() >= 4 ? file.size() - 4 : 0;
  StoreFixedText(saveData_.movieName, std::string_view(file).substr(0, stem));
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdMoviePlay(const std::string&) {
  // Play is asked for only when a movie is open.
  if (ports_.movie->IsOpen()) ports_.movie->Play();
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdMovieStop(const std::string&) {
  if (ports_.movie->IsOpen() && ports_.movie->IsPlaying()) ports_.movie->Stop();
  return Flow::kEndStep;
}

}  // namespace advrun
