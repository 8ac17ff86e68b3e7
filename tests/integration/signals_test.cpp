// SIGTERM, SIGINT and SIGHUP end a running game as the close box does: the main loop ends with
// exit code 0 and the read-text record (text.dat) is saved on the way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "integration/advrun_child.h"
#include "integration/game_folder.h"
#include "script/read_record.h"

namespace advrun::testing {
namespace {

// The page is shown and read (a click finishes it); the marker says so; then the story waits.
constexpr const char* kStory = "@text,0 {\nあいう\n}\n$[6] = 1\n@wait 100000\n";
constexpr const char* kReadMarker = "$[6] (0) -> (1)";

// The line stored for `scriptName` in text.dat, or -1.
int StoredReadLine(const std::vector<std::uint8_t>& textDat, const std::string& scriptName) {
  for (std::size_t at = 0; at + kReadRecordSize <= textDat.size(); at += kReadRecordSize) {
    std::uint8_t record[kReadRecordSize];
    for (std::size_t i = 0; i < kReadRecordSize; ++i) record[i] = textDat[at + i] ^ kReadRecordMask;
    if (scriptName == std::string(reinterpret_cast<const char*>(record),
                                  strnlen(reinterpret_cast<const char*>(record), 32))) {
      std::int32_t line;
      std::memcpy(&line, record + 32, sizeof line);
      return line;
    }
  }
  return -1;
}

class StopSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalTest, EndsTheGameAsTheCloseBoxDoes) {
  GameFolder game;
  game.WriteStandardPackages({GameFolder::TextEntry("SCP\\sig.scp", kStory)});
  {
    std::ofstream input(game.File("input.txt"));
    for (int frame = 5; frame <= 60; frame += 5) input << frame << " click 400 300\n";
  }
  // No --frames: only the signal can end this run.
  AdvrunChild child({"--game", game.Path().string(), "--headless", "--log-stderr", "--input",
                     game.File("input.txt").string(), "--script", "sig"});
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.WaitForStderr(kReadMarker, 20000)) << child.Wait(1).err;
  EXPECT_FALSE(std::filesystem::exists(game.File("text.dat")));

  child.Signal(GetParam());
  const RunResult run = child.Wait(20);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0) << "ended by the signal itself";
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_GT(StoredReadLine(game.ReadBytes("text.dat"), "SCP\\sig.scp"), 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
}  // namespace advrun::testing
