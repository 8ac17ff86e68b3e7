// Records survive SIGKILL at any moment: the real advrun plays a run that saves three slots,
// changes a setting, unlocks a scene and ends its story (text.dat), and is killed at random
// moments of it, many times. Every record present afterwards must be whole: exactly the bytes it
// held before the run, or exactly the bytes an uninterrupted run leaves.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "graphics/png_writer.h"
#include "integration/advrun_child.h"
#include "integration/game_folder.h"
#include "storage/system_data.h"

namespace advrun::testing {
namespace {

namespace stdfs = std::filesystem;
using Records = std::map<std::string, std::vector<std::uint8_t>>;  // name below the folder -> bytes

std::vector<std::uint8_t> Filled(int w, int h, std::uint32_t argb) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
  return EncodePngArgb(w, h, pixels.data(), true);
}

// One pass of the story: a scene unlock, a page, then the way back to the title (which saves
// text.dat). The "before" and "after" runs differ in every record they write.
std::string Story(const std::string& background, int value, int scene, int padding) {
  std::string story = "@bg_load " + background + "\n@bg_change 1\n";
  for (int i = 0; i < padding; ++i) story += "$[9] = " + std::to_string(i) + "\n";
  story += "$[5] = " + std::to_string(value) + "\n@OMOIDE_FLAG_SET " + std::to_string(scene) +
           "\n@text,0 {\nあいう\n}\n@QUIT_TO_OP\n";
  return story;
}

// Key 1 opens the save face; three cells save slots 0, 1 and 2; Escape returns. The menu button,
// its settings item, the text style (x 230: none, x 560: outline), and back. A click ends the page
// and the story.
std::string Input(int textStyleX) {
  return "10 key 1\n20 click 100 200\n30 click 450 200\n40 click 100 330\n50 key esc\n"
         "60 click 760 420\n95 click 550 428\n100 click " +
         std::to_string(textStyleX) +
         " 196\n103 rclick 400 300\n106 key backspace\n"
         "110 click 400 300\n115 click 400 300\n120 click 400 300\n125 click 400 300\n"
         "130 click 400 300\n";
}
constexpr int kFrames = 150;

bool IsRecordName(const std::string& name) {
  if (name == "system.dat" || name == "data.dat" || name == "text.dat") return true;
  if (name.rfind("SAVE/", 0) != 0) return false;
  const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
  return ext == ".dat" || ext == ".bmp";
}

class RecordsKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<PackSource> entries = {
        GameFolder::TextEntry("SCP\\before.scp", Story("red.png", 3, 1, 0)),
        GameFolder::TextEntry("SCP\\after.scp", Story("green.png", 9, 2, 2)),
        {"textbox\\textbox_bg1.png", Filled(256, 256, 0xFF3060C0)},
        {"textbox\\textbox_bg2.png", Filled(256, 256, 0xFF3060C0)},
        {"SYSTEM\\blank.png", Filled(800, 600, 0xFF000000)},
        {"CONFIG\\OPTION.png", Filled(800, 600, 0xFF305070)},
        {"SYSTEM\\option_parts.png", Filled(256, 256, 0xFF0000FF)},
    };
    game_.WriteStandardPackages(entries);
    game_.WritePackageFile("bg.pkd", {{"BG\\red.png", Filled(800, 600, 0xFFC02020)},
                                      {"BG\\green.png", Filled(800, 600, 0xFF20C040)}});
    SYSTEMDATA settings;
    settings.textSpeed = 7;
    settings.overwriteConfirm = 0;  // saving over a used slot asks nothing
    ASSERT_TRUE(SystemData_Write(settings, game_.Path()));
    std::ofstream(game_.File("before.txt")) << Input(230);
    std::ofstream(game_.File("after.txt")) << Input(560);
  }

  std::vector<std::string> Args(const std::string& script) {
    return {"--game",
            game_.Path().string(),
            "--headless",
            "--frames",
            std::to_string(kFrames),
            "--input",
            game_.File(script + ".txt").string(),
            "--script",
            script,
            "--log-stderr"};
  }

  Records Snapshot() {
    Records records;
    for (const auto& entry : stdfs::recursive_directory_iterator(game_.Path())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = stdfs::relative(entry.path(), game_.Path()).generic_string();
      if (IsRecordName(name)) records[name] = game_.ReadBytes(name);
    }
    return records;
  }

  void Restore(const Records& records) {
    for (const auto& [name, bytes] : Snapshot()) game_.Remove(name);
    for (const auto& [name, bytes] : records) game_.WriteBytes(name, bytes);
  }

  GameFolder game_;
};

TEST_F(RecordsKillTest, EveryRecordIsOldOrNewAfterAKillAtAnyMoment) {
  // The records as they stand before the run, written by a whole run of the other story.
  AdvrunChild first(Args("before"));
  const RunResult firstRun = first.Wait(60);
  ASSERT_EQ(firstRun.exitCode, 0) << firstRun.err;
  const Records before = Snapshot();

  // The records an uninterrupted run leaves, and how long that run takes.
  const auto start = std::chrono::steady_clock::now();
  AdvrunChild whole(Args("after"));
  const RunResult wholeRun = whole.Wait(60);
  const auto runTime = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(wholeRun.exitCode, 0) << wholeRun.err;
  const Records after = Snapshot();

  // The run must really replace each record, or the kills would prove nothing.
  for (const char* name : {"SAVE/0.dat", "SAVE/0.bmp", "SAVE/1.dat", "SAVE/1.bmp", "SAVE/2.dat",
                           "SAVE/2.bmp", "system.dat", "data.dat", "text.dat"}) {
    ASSERT_TRUE(before.count(name) && after.count(name)) << name << "\n" << wholeRun.err;
    EXPECT_NE(before.at(name), after.at(name)) << name << " is not rewritten by the run";
  }

  const char* rounds = std::getenv("ADVRUN_KILL_ROUNDS");
  const int kills = rounds ? std::max(1, std::atoi(rounds)) : 40;
  const auto runMicros = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
  std::mt19937 random(20240611u);
  std::uniform_int_distribution<long long> moment(0, runMicros);
  int midRun = 0;  // kills that left some records replaced and others not yet
  for (int round = 0; round < kills; ++round) {
    Restore(before);
    AdvrunChild child(Args("after"));
    ASSERT_TRUE(child.Started());
    const long long killAt = moment(random);
    std::this_thread::sleep_for(std::chrono::microseconds(killAt));
    child.Signal(SIGKILL);
    child.Wait(30);

    const Records found = Snapshot();
    for (const auto& [name, bytes] : found) {
      const bool old = before.count(name) && before.at(name) == bytes;
      const bool fresh = after.count(name) && after.at(name) == bytes;
      EXPECT_TRUE(old || fresh) << name << " is torn (" << bytes.size()
                                << " bytes) after a kill at " << killAt << " us of " << runMicros;
    }
    for (const auto& [name, bytes] : before) {
      EXPECT_TRUE(found.count(name)) << name << " was lost by a kill at " << killAt << " us";
    }
    if (::testing::Test::HasFailure()) break;
    midRun += found != before && found != after ? 1 : 0;
  }
  // How many kills fell between the first and the last record written (timing, not a check).
  std::printf("%d of %d kills fell among the record writes\n", midRun, kills);
}

}  // namespace
}  // namespace advrun::testing
