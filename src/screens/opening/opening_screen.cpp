#include "screens/opening/opening_screen.h"

#include "app/base/game_modes.h"
#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/input/key_codes.h"
#include "sound/sound_volume.h"

namespace advrun {

void OpeningScreen::StartOpening() {
  const char* path = settings_.movieResolution != 0 ? "DATA\\1\\opening" : "DATA\\2\\opening";
  moviePlayer_.Close();
  if (!fs::ResolveGameFile(path)) {
    // No opening movie is not an error: the title follows at once.
    moviePlaying = false;
    movieFinished = true;
    return;
  }
  const CMoviePlayer::Output output = output_ ? output_() : CMoviePlayer::Output{};
  if (moviePlayer_.Open(graphics_, path, true, MovieVolumeForLevel(settings_.movieLevel),
                        output) < 0) {
    moviePlaying = false;
    movieFinished = true;
    return;
  }
  movieStopTime = moviePlayer_.StopTime();
  moviePlayer_.Run();
  moviePlaying = true;
  movieFinished = false;
}

void OpeningScreen::Abandon() {
  if (moviePlaying) Finish();
}

void OpeningScreen::Finish() {
  moviePlayer_.Close();
  moviePlaying = false;
  movieFinished = true;
}

void OpeningScreen::Update() {
  if (movieFinished && frame_.GameMode == GM_OPENING && afterOpening_) afterOpening_();
}

void OpeningScreen::Draw() {
  if (moviePlaying) {
    moviePlayer_.Advance(frame_.elapsedMs);
    moviePlayer_.Draw(graphics_);
    if (moviePlayer_.PollEnd() == -1) Finish();
  }
  if (!moviePlaying || frame_.altEnter || !frame_.windowActive || frame_.confirmOpen) return;
  if ((frame_.cursorInside && frame_.rightClick) || frame_.Input().KeyPressed(DIK_ESCAPE)) {
    LogLine(kLogDetail, "The opening was skipped.");
    Finish();
  }
}

}  // namespace advrun
