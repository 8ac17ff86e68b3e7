// The opening in a window, in a process that has not loaded the movie decoding yet (its own test
// program): the opening is skippable at once, and once the decoding has arrived its movie plays
// from the start. The frame-clock runs of the opening are covered by the whole-game movie tests.
#include "screens/opening/opening_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/base/game_modes.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/media/movie_decoding_module.h"
#include "platform/render/renderer.h"
#include "tools/mpeg_encoder/test_movies.h"

namespace advrun {
namespace {

class OpeningInAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/advrun_opening_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "DATA" / "1");
    const std::vector<std::uint8_t> movie = ColourSecondsMovie(3, 320, 240);
    std::ofstream(folder_ / "DATA" / "1" / "opening", std::ios::binary)
        .write(reinterpret_cast<const char*>(movie.data()),
               static_cast<std::streamsize>(movie.size()));
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
    settings_.movieResolution = 1;
    frame_.windowActive = true;
    frame_.GameMode = GM_OPENING;
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  // One frame of the opening with `events` (an --input text) as the game runs it; the frame drawn.
  const std::vector<std::uint32_t>& Frame(int index) {
    source_.BeginFrame(index);
    input_.UpdateKeyboard();
    input_.UpdateMouse();
    frame_.elapsedMs = 16;
    frame_.rightClick = input_.MouseClicked(1);
    renderer_->BeginFrame();
    renderer_->Clear(0xFF000000);
    opening_.Update();
    if (frame_.GameMode == GM_OPENING) opening_.Draw();
    renderer_->EndFrame();
    EXPECT_TRUE(renderer_->ReadFrame(drawn_));
    return drawn_;
  }
  void Input(const std::string& events) {
    std::vector<ScriptedInputEvent> parsed;
    std::string error;
    ASSERT_TRUE(ParseInputScript(events, parsed, &error)) << error;
    source_ = ScriptedInputSource(std::move(parsed));
    input_.Init(&source_);
  }

  std::filesystem::path folder_, previous_;
  std::unique_ptr<render::Renderer> renderer_ = render::CreateSoftRenderer();
  GraphicsContext graphics_{renderer_.get()};
  SYSTEMDATA settings_{};
  ScriptedInputSource source_;
  CInput input_;
  GameFrame frame_{input_};
  bool titleFollowed_ = false;
  // A window: no sound card, the real clock, no waiting for the decoder.
  OpeningScreen opening_{frame_, graphics_, settings_, [] { return CMoviePlayer::Output{}; },
                         [this] {
                           titleFollowed_ = true;
                           frame_.GameMode = GM_TITLE;
                         }};
  std::vector<std::uint32_t> drawn_;
};

// First in this program: the decoding has not been loaded when Escape comes.
TEST_F(OpeningInAWindow, EscapeOnTheFirstFrameSkipsWithoutWaitingForTheDecoding) {
  const bool askedBefore = media::MovieDecodingLoadStarted();  // only if the tests are shuffled
  Input("0 key esc\n");
  opening_.StartOpening();
  EXPECT_TRUE(opening_.moviePlaying);
  Frame(0);
  EXPECT_TRUE(opening_.movieFinished);
  Frame(1);
  EXPECT_TRUE(titleFollowed_);
  // Skipped before its first frame went by: the library was never asked for.
  if (!askedBefore) {
    EXPECT_FALSE(media::MovieDecodingLoadStarted());
  }
}

TEST_F(OpeningInAWindow, TheMovieStartsFromItsFirstPictureOnceTheDecodingIsThere) {
  Input("");
  opening_.StartOpening();
  // The first second is red-ish; frames go by in real time until the worker's pictures show.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool shown = false;
  for (int f = 0; !shown && std::chrono::steady_clock::now() < giveUp; ++f) {
    const std::uint32_t centre = Frame(f)[300 * 800 + 400];
    const Rgb want = SecondColour(0);
    shown = std::abs(static_cast<int>((centre >> 16) & 0xFF) - want.r) < 24 &&
            std::abs(static_cast<int>((centre >> 8) & 0xFF) - want.g) < 24 &&
            std::abs(static_cast<int>(centre & 0xFF) - want.b) < 24;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(shown) << "the movie's first second never showed";
  EXPECT_TRUE(opening_.moviePlaying);
  EXPECT_FALSE(titleFollowed_);
}

}  // namespace
}  // namespace advrun
