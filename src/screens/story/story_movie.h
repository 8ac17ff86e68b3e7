#pragma once
// The movie player as the story drives it ("@movie_load", "@movie_play", "@movie_stop"): a movie of
// DATA\1\ or DATA\2\ opened with the movie volume of the settings, played from its start, drawn
// between the background (which is not drawn while it plays) and the characters, and holding the
// story until it has played to its end. Its last picture stays on screen until "@movie_stop".
// The movie runs on in the game's time whatever screen is open, as the game's movies always did.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "graphics/graphics_context.h"
#include "movie/movie_player.h"
#include "script/script_movie.h"
#include "storage/system_data.h"

namespace advrun {

class StoryMovie final : public ScriptMovie {
 public:
  using MovieOutput = std::function<CMoviePlayer::Output()>;

  StoryMovie(GraphicsContext& graphics, const SYSTEMDATA& settings)
      : graphics_(graphics), settings_(settings) {}
  // Where the sound goes (the sound device exists only after start-up); silent until set.
  void SetOutput(MovieOutput output) { output_ = std::move(output); }

  // ScriptMovie
  bool Open(std::string_view path) override;
  bool IsOpen() const override { return player_.IsOpen(); }
  bool IsPlaying() const override { return playing_; }
  void Play() override;
  void Stop() override;

  // Once per frame, in every mode: the movie moves on by the frame's time.
  void Advance(std::uint32_t elapsedMs);
  // The story waits while the movie plays and has not reached its end.
  bool HoldsStory() const { return playing_ && !finished_; }
  // The movie's picture replaces the background while it plays.
  bool ShowsPicture() const { return playing_; }
  void Draw() const { player_.Draw(graphics_); }
  // A new game, a load or the title: no movie is left open or playing.
  void Reset();
  // A loaded save: the movie the record names (without its extension) is opened again, not
  // played, so the script's next "@movie_play" finds it.
  void RestoreFromRecord(std::string_view movieName, bool highQuality);
  // The movie's length in seconds as its file states it.
  double Length() const { return player_.StopTime(); }

 private:
  GraphicsContext& graphics_;
  const SYSTEMDATA& settings_;
  MovieOutput output_;
  CMoviePlayer player_;
  bool playing_ = false;
  bool finished_ = false;
};

}  // namespace advrun
