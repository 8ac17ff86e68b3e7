// The whole start-up run in-process with a probe screen plugged into the mode table: timed input
// from an --input file reaches the screens' IsTriggered through CInput and Dispatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/base/log.h"
#include "app/cadv.h"
#include "integration/game_folder.h"

namespace advrun::testing {
namespace {

// Asks the questions a screen asks, once per frame, and notes the frames that answered yes.
class ProbeScreen final : public Screen {
 public:
  explicit ProbeScreen(CADV& adv) : adv_(adv) {}
  void Update() override {
    ++frame_;
    if (adv_.IsTriggered(kTriggerConfirm, &kMouseOnly)) clicks.push_back(frame_);
    if (adv_.IsTriggered(kTriggerCancel, &kMouseOnly)) rightClicks.push_back(frame_);
    if (adv_.IsTriggered(kTriggerConfirm, &kKeyboardOnly)) keys.push_back(frame_);
    if (adv_.IsTriggered(kTriggerCancel, &kKeyboardOnly)) cancelKeys.push_back(frame_);
    if (int step = adv_.frame.Input().GetWheel()) wheel.push_back(step * 1000 + frame_);
    lastPointer = adv_.frame.cursorPos;
    windowModes.push_back(adv_.systemData.windowMode);
  }
  std::vector<int> windowModes;
  std::vector<int> clicks, rightClicks, keys, cancelKeys, wheel;
  PointerPosition lastPointer;

 private:
  CADV& adv_;
  int frame_ = -1;
};

class ShellInput : public ::testing::Test {
 protected:
  void SetUp() override {
    cwd_ = std::filesystem::current_path();
    game_.WriteStandardPackages();
  }
  void TearDown() override { std::filesystem::current_path(cwd_); }

  int Run(const std::string& input, int frames) {
    const std::string path = game_.File("input.txt").string();
    std::ofstream(path) << input;
    AppLog().Clear();
    return RunApplication({"--game", game_.Path().string(), "--headless", "--frames",
                           std::to_string(frames), "--input", path},
                          [this](CADV& adv) {
                            probe_ = std::make_unique<ProbeScreen>(adv);
                            adv.SetScreen(GM_OPENING, probe_.get());
                          });
  }

  GameFolder game_;
  std::filesystem::path cwd_;
  std::unique_ptr<ProbeScreen> probe_;
};

TEST_F(ShellInput, TimedEventsReachIsTriggeredOnTheirFrames) {
  ASSERT_EQ(Run("2 click 100 100\n"
                "4 rclick 200 200\n"
                "6 key enter\n"
                "8 key backspace\n"
                "10 wheel +1\n"
                "12 click 900 100\n"  // outside the picture: the click is no confirm
                "14 move 5 6\n",
                16),
            0);
  EXPECT_EQ(probe_->clicks, std::vector<int>{2});
  EXPECT_EQ(probe_->rightClicks, std::vector<int>{4});
  EXPECT_EQ(probe_->keys, std::vector<int>{6});
  EXPECT_EQ(probe_->cancelKeys, std::vector<int>{8});
  EXPECT_EQ(probe_->wheel, std::vector<int>{1010});
  EXPECT_EQ(probe_->lastPointer.x, 5);
  EXPECT_EQ(probe_->lastPointer.y, 6);
}

TEST_F(ShellInput, AltEnterNeverConfirmsAndSwitchesTheWindowModeOnce) {
  ASSERT_EQ(Run("1 down lalt\n3 down enter\n9 up enter\n10 up lalt\n", 12), 0);
  EXPECT_TRUE(probe_->keys.empty());
  // Held for six frames, the chord switched once (at the end of frame 3).
  EXPECT_EQ(probe_->windowModes, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The switch is saved by the screens that save settings, not by the dispatcher.
  std::vector<std::uint8_t> bytes = game_.ReadBytes("system.dat");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 1);
}

}  // namespace
}  // namespace advrun::testing
