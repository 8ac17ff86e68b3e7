#pragma once
// What the interpreter asks of the movie player.
#include <string_view>

namespace advrun {

class ScriptMovie {
 public:
  virtual ~ScriptMovie() = default;

  // Opens "DATA\1\..." or "DATA\2\..." (replacing an earlier movie) when the file exists.
  virtual bool Open(std::string_view path) = 0;
  virtual bool IsOpen() const = 0;
  virtual bool IsPlaying() const = 0;
  // Rewinds to the start and runs the open movie.
  virtual void Play() = 0;
  // Releases the playing movie.
  virtual void Stop() = 0;
};

}  // namespace advrun
