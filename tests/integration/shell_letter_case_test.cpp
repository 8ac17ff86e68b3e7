// A game folder copied from Windows media keeps the letter case the media had (SYSTEM.PKD,
// Text.DAT): the game finds every file of it whatever the case, reads the records found so and
// replaces those same files, never a lower-case copy beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "integration/game_folder.h"
#include "integration/run_advrun.h"
#include "script/read_record.h"
#include "storage/system_data.h"
#include "storage/unlock_data.h"

namespace advrun::testing {
namespace {

std::vector<std::uint8_t> ReadTextRecord(const std::string& scriptName, std::int32_t line) {
  std::vector<std::uint8_t> record(kReadRecordSize, 0);
  std::memcpy(record.data(), scriptName.data(), scriptName.size());
  std::memcpy(record.data() + 32, &line, sizeof(line));
  for (auto& b : record) b ^= kReadRecordMask;
  return record;
}

std::map<std::string, std::int32_t> DecodeTextRecords(std::vector<std::uint8_t> bytes) {
  std::map<std::string, std::int32_t> records;
  for (auto& b : bytes) b ^= kReadRecordMask;
  for (std::size_t at = 0; at + kReadRecordSize <= bytes.size(); at += kReadRecordSize) {
    const char* name = reinterpret_cast<const char*>(bytes.data() + at);
    std::int32_t line;
    std::memcpy(&line, bytes.data() + at + 32, sizeof(line));
    records[std::string(name, strnlen(name, 32))] = line;
  }
  return records;
}

template <typename Record>
std::vector<std::uint8_t> BytesOf(const Record& record) {
  std::vector<std::uint8_t> bytes(sizeof(record));
  std::memcpy(bytes.data(), &record, sizeof(record));
  return bytes;
}

TEST(ShellLetterCase, PackagesAndRecordsAreFoundWhateverTheirCase) {
  GameFolder game;
  // The story reaches @QUIT_TO_OP, which records the read line and saves text.dat on its way out.
  game.WriteStandardPackages({GameFolder::TextEntry("SCP\\case.scp", "$[1] = 1\n@QUIT_TO_OP\n")});
  game.Rename("system.pkd", "SYSTEM.PKD");
  game.Rename("thumb.pkd", "Thumb.Pkd");
  game.Rename("bg.pkd", "BG.PKD");
  game.Rename("chr.pkd", "chr.PKD");

  SYSTEMDATA settings;
  settings.windowMode = 0;
  settings.textSpeed = 2;
  settings.sysVar[3] = 41;
  game.WriteBytes("SYSTEM.DAT", BytesOf(settings));
  UNLOCKDATA unlocks;
  unlocks.sceneFlags[4] = 1;
  game.WriteBytes("Data.Dat", BytesOf(unlocks));
  game.WriteBytes("Text.DAT", ReadTextRecord("SCP\\earlier.scp", 17));
  const std::vector<std::string> before = game.FileNames();

  RunResult run = RunAdvrun({"--game", game.Path().string(), "--headless", "--frames", "30",
                             "--log-stderr", "--script", "case", "-low_movie"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("Initialize failed"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("text.datのopenに失敗しました"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Load Script [case.scp]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("The story has ended."), std::string::npos) << run.err;

  // The same files, and no lower-case twin: every record was replaced where it was found.
  EXPECT_EQ(game.FileNames(), before);

  // SYSTEM.DAT was read (the stored settings survive) and replaced (-low_movie is kept in it).
  std::vector<std::uint8_t> stored = game.ReadBytes("SYSTEM.DAT");
  ASSERT_EQ(stored.size(), sizeof(SYSTEMDATA));
  SYSTEMDATA after;
  std::memcpy(&after, stored.data(), sizeof(after));
  EXPECT_EQ(after.windowMode, 0);
  EXPECT_EQ(after.textSpeed, 2);
  EXPECT_EQ(after.sysVar[3], 41);
  EXPECT_EQ(after.movieResolution, 0);

  EXPECT_EQ(game.ReadBytes("Data.Dat"), BytesOf(unlocks));

  // Text.DAT was read (the earlier script is still recorded) and replaced (the new one is added).
  const auto records = DecodeTextRecords(game.ReadBytes("Text.DAT"));
  ASSERT_EQ(records.size(), 2u) << run.err;
  EXPECT_EQ(records.at("SCP\\earlier.scp"), 17);
  ASSERT_TRUE(records.count("SCP\\case.scp"));
  EXPECT_GT(records.at("SCP\\case.scp"), 0);
}

}  // namespace
}  // namespace advrun::testing
