#pragma once
// The movie player as the story sees it until movies are decoded: "@movie_load" finds the file
// in the game folder (any letter case), and every request is written to the log as what the
// player would do ("movie: Play()"). A movie "plays" only in name: it never holds the story.
#include <functional>
#include <string>
#include <string_view>

#include "script/script_movie.h"

namespace advrun {

class PendingMovie : public ScriptMovie {
 public:
  // Whether a movie file ("DATA\1\x.mpg") exists; by default it is looked up in the game folder.
  using MovieExists = std::function<bool(std::string_view path)>;

  explicit PendingMovie(MovieExists movieExists = {});
  ~PendingMovie() override = default;

  bool Open(std::string_view path) override;
  bool IsOpen() const override { return open_; }
  bool IsPlaying() const override { return playing_; }
  void Play() override;
  void Stop() override;

 protected:
  // Says what the player was asked to do; the game logs it.
  virtual void Note(std::string call);

 private:
  MovieExists movieExists_;
  bool open_ = false;
  bool playing_ = false;
};

}  // namespace advrun
