#pragma once
// The opening (GM_OPENING), the first screen after start-up: the opening movie, DATA\1\opening or,
// with the low movie quality (-low_movie), DATA\2\opening, played full screen with the movie
// volume of the settings. A right click in the game area or Escape skips it (never while Alt+Enter
// is held, the window is inactive or a question is open); a left click does not. At its end, when
// skipped, and at once when the file is missing or cannot be played, the game goes on to what
// follows the opening (the title).
#include <functional>
#include <utility>

#include "graphics/graphics_context.h"
#include "movie/movie_player.h"
#include "platform/input/game_frame.h"
#include "screens/screen.h"
#include "storage/system_data.h"

namespace advrun {

class OpeningScreen final : public Screen {
 public:
  // Where the movie's sound goes and how it is paced; asked when the opening starts (the sound
  // device exists by then).
  using MovieOutput = std::function<CMoviePlayer::Output()>;

  OpeningScreen(GameFrame& frame, GraphicsContext& graphics, const SYSTEMDATA& settings,
                MovieOutput output, std::function<void()> afterOpening)
      : frame_(frame),
        graphics_(graphics),
        settings_(settings),
        output_(std::move(output)),
        afterOpening_(std::move(afterOpening)) {}

  // Opens and runs the opening movie (the last but one step of the start-up). In a window, while
  // the movie decoding is still being loaded (from the first frame on), the opening shows black
  // frames (and can be skipped) until it is there; a run on the frame clock opens the movie at
  // once, so every run is alike.
  void StartOpening();
  // The opening is left some other way (--script): the movie and its sound stop.
  void Abandon();

  // When the movie has finished while the opening is still the mode, the title follows.
  void Update() override;
  // DrawOpening: the newest picture as a full-screen quad, the end of the stream, skipping.
  void Draw() override;

  bool moviePlaying = false;
  bool movieFinished = false;
  // The movie's length in seconds as its file states it.
  double movieStopTime = 0.0;

 private:
  void OpenMovie();
  void Finish();
  // A right click in the game area or Escape, when skipping is allowed.
  bool SkipAsked() const;

  GameFrame& frame_;
  GraphicsContext& graphics_;
  const SYSTEMDATA& settings_;
  MovieOutput output_;
  std::function<void()> afterOpening_;
  CMoviePlayer moviePlayer_;
  const char* path_ = nullptr;
  CMoviePlayer::Output movieOutput_;
  bool openPending_ = false;  // waiting for the decoding to be loaded
};

}  // namespace advrun
