/*
 * Tracks whether a movie is open or playing and logs each request. Open succeeds only when the
 * existence check accepts the path, and that check defaults to a lookup in the game files.
 */
#include "screens/story/pending_movie.h"

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"

namespace advrun {

PendingMovie::PendingMovie(MovieExists movieExists) : movieExists_(std::move(movieExists)) {
  if (!movieExists_) {
    movieExists_ = [](std::string_view path) { return fs::ResolveGameFile(path).has_value(); };
  }
}

void PendingMovie::Note(std::string call) { LogLine(kLogDetail, "movie: " + call); }

bool PendingMovie::Open(std::string_view path) {
  Note("Open(" + std::string(path) + ")");
  open_ = movieExists_(path);
  playing_ = false;
  return open_;
}

void PendingMovie::Play() {
  Note("Play()");
  playing_ = true;
}

void PendingMovie::Stop() {
  Note("Stop()");
  open_ = false;
  playing_ = false;
}

}  // namespace advrun
