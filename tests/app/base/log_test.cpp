#include "app/base/log.h"

#include <gtest/gtest.h>

#include "storage/byte_transform.h"
#include "storage/temp_dir.h"

namespace advrun {
namespace {

using testing::ReadFileText;
using testing::TempDir;

std::string Unscrambled(std::string bytes) {
  UnscrambleBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  return bytes;
}

TEST(LogTest, LinesHaveTheSourceLineMessageForm) {
  CLog log;
  log.LogEx(2, "no such label", "SCP\\start.scp", 12);
  log.Log(1, "started");
  log.LogEx(0, std::string(2000, 'm'), "src", 1);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[SCP\\start.scp : 12] no such label\n");
  EXPECT_EQ(lines[1], "[ : 0] started\n");
  EXPECT_EQ(lines[2], "[src : 1] " + std::string(1023 - 10, 'm') + "\n");  // 1023 bytes at most
}

TEST(LogTest, LineFeedIsAddedUnlessOneFollowsTheFirstCharacter) {
  const std::pair<std::string, std::string> cases[] = {
      {"text", "text\n"},   {"text\n", "text\n"}, {"a\nb", "a\nb"},
      {"\n", "\n\n"},       {"\ntext", "\ntext\n"}, {"", "\n"},
  };
  for (const auto& [added, stored] : cases) {
    CLog log;
    log.Add(added);
    EXPECT_EQ(log.Lines().at(0), stored) << "added: " << added;
  }
}

TEST(LogTest, DumpAppendsScrambledLinesAndEmptiesTheLog) {
  TempDir dir;
  const std::string file = (dir / "demo_20071206.log").string();
  CLog log;
  log.Log(1, "first");
  log.Log(2, "second");
  ASSERT_TRUE(log.Dump(file));
  EXPECT_TRUE(log.Lines().empty());
  const std::string once = ReadFileText(file);
  EXPECT_NE(once, "[ : 0] first\n[ : 0] second\n");  // stored scrambled
  EXPECT_EQ(Unscrambled(once), "[ : 0] first\n[ : 0] second\n");

  CLog laterRun;  // a second dump the same day adds to the end
  laterRun.Log(1, "third");
  ASSERT_TRUE(laterRun.Dump(file));
  EXPECT_EQ(Unscrambled(ReadFileText(file)), "[ : 0] first\n[ : 0] second\n[ : 0] third\n");
}

TEST(LogTest, DumpThatCannotOpenTheFileKeepsTheLines) {
  TempDir dir;
  CLog log;
  log.Log(1, "kept");
  EXPECT_FALSE(log.Dump((dir / "no_folder/x.log").string()));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(LogTest, OverlongAddedLineIsCutInTheDumpButKeepsItsLineEnd) {
  TempDir dir;
  const std::string file = (dir / "x.log").string();
  CLog log;
  log.Add(std::string(5000, 'z'));
  log.Log(1, "next");
  ASSERT_TRUE(log.Dump(file));
  EXPECT_EQ(Unscrambled(ReadFileText(file)), std::string(2046, 'z') + "\n[ : 0] next\n");
}

TEST(LogTest, DatedLogFileName) {
  EXPECT_EQ(DatedLogFileName("demo", 107, 12, 6), "demo_20071206.log");
  EXPECT_EQ(DatedLogFileName("", 125, 1, 31), "_20250131.log");
}

}  // namespace
}  // namespace advrun
