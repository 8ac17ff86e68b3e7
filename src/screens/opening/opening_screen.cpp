#include "screens/opening/opening_screen.h"

#include "app/base/game_modes.h"
#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/input/key_codes.h"
#include "platform/media/movie_decoding_module.h"
#include "sound/sound_volume.h"

namespace advrun {

void OpeningScreen::StartOpening() {
  path_ = settings_.movieResolution != 0 ? "DATA\\1\\opening" : "DATA\\2\\opening";
  moviePlayer_.Close();
  openPending_ = false;
  if (!fs::ResolveGameFile(path_)) {
    // No opening movie is not an error: the title follows at once.
    moviePlaying = false;
    movieFinished = true;
    return;
  }
  movieOutput_ = output_ ? output_() : CMoviePlayer::Output{};
  moviePlaying = true;
  movieFinished = false;
  if (!movieOutput_.deterministic && !media::MovieDecodingReady()) {
    // The window answers at once; the decoding library is loaded from the first frame on (Draw).
    openPending_ = true;
    return;
  }
  OpenMovie();
}

void OpeningScreen::OpenMovie() {
  openPending_ = false;
  if (moviePlayer_.Open(graphics_, path_, true, MovieVolumeForLevel(settings_.movieLevel),
                        movieOutput_) < 0) {
    moviePlaying = false;
    movieFinished = true;
    return;
  }
  movieStopTime = moviePlayer_.StopTime();
  moviePlayer_.Run();
}

void OpeningScreen::Abandon() {
  if (moviePlaying) Finish();
}

void OpeningScreen::Finish() {
  moviePlayer_.Close();
  openPending_ = false;
  moviePlaying = false;
  movieFinished = true;
}

void OpeningScreen::Update() {
  if (movieFinished && frame_.GameMode == GM_OPENING && afterOpening_) afterOpening_();
}

void OpeningScreen::Draw() {
  if (openPending_ && media::MovieDecodingReady()) OpenMovie();
  if (moviePlaying && !openPending_) {
    moviePlayer_.Advance(frame_.elapsedMs);
    moviePlayer_.Draw(graphics_);
    if (moviePlayer_.PollEnd() == -1) Finish();
  }
  if (moviePlaying && SkipAsked()) {
    LogLine(kLogDetail, "The opening was skipped.");
    Finish();
    return;
  }
  // Asked for only once the first frame has gone by unskipped: a returning player who skips at
  // once neither waits nor pays for the library, whose loading would hold up the title's first
  // frames (the dynamic loader's lock stalls the GL driver's threads meanwhile).
  if (openPending_) media::LoadMovieDecodingInBackground();
}

bool OpeningScreen::SkipAsked() const {
  if (frame_.altEnter || !frame_.windowActive || frame_.confirmOpen) return false;
  return (frame_.cursorInside && frame_.rightClick) || frame_.Input().KeyPressed(DIK_ESCAPE);
}

}  // namespace advrun
