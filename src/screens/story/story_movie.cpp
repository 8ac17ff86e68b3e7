/*
 * Wraps CMoviePlayer for the story's movie commands: Open loads a file at the settings' movie
 * volume, Play starts it, Advance moves it on by each frame's time and flags its end, and Stop or
 * Reset closes it.
 */
#include "screens/story/story_movie.h"

#include "sound/sound_volume.h"

namespace advrun {

bool StoryMovie::Open(std::string_view path) {
  Stop();
  player_.Close();
  const CMoviePlayer::Output output = output_ ? output_() : CMoviePlayer::Output{};
  return player_.Open(graphics_, path, true, MovieVolumeForLevel(settings_.movieLevel), output) ==
         0;
}

void StoryMovie::Play() {
  if (!player_.IsOpen()) return;
  player_.Run();
  playing_ = player_.IsRunning();
  finished_ = false;
}

void StoryMovie::Stop() {
  if (playing_) player_.Close();
  playing_ = false;
  finished_ = false;
}

void StoryMovie::Advance(std::uint32_t elapsedMs) {
  if (!playing_ || finished_) return;
  player_.Advance(elapsedMs);
  // Reaching the end only sets finished_, and playing_ stays set, so the last picture keeps
  // drawing while HoldsStory lets the story go on.
  if (player_.PollEnd() == -1) finished_ = true;
}

void StoryMovie::Reset() {
  Stop();
  player_.Close();
}

void StoryMovie::RestoreFromRecord(std::string_view movieName, bool highQuality) {
  Reset();
  if (movieName.empty()) return;
  // A record naming "op" reopens DATA\1\op.mpg with high quality and DATA\2\op.mpg without it.
  const std::string path =
      std::string(highQuality ? "DATA\\1\\" : "DATA\\2\\") + std::string(movieName) + ".mpg";
  Open(path);
}

}  // namespace advrun
