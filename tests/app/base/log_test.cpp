#include "app/base/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>

#include "storage/byte_transform.h"
#include "storage/temp_dir.h"

namespace advrun {
namespace {

using testing::ReadFileText;
using testing::TempDir;

std::string Unscrambled(std::string bytes) {
  DecodeLogBytes(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
  return bytes;
}

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The dump applies the byte transform itself: (byte + 0x5D) mod 256, then XOR 0xA7.
// The table is worked out by hand from the program's two constants.
static_assert(kPackAdd == 0x5D && kPackXor == 0xA7, "the table below is for these constants");
struct DumpedByte {
  unsigned char plain, dumped;
};
constexpr DumpedByte kDumpedBytes[] = {
    {'[', 0x1F},   // 0x5B + 0x5D = 0xB8, ^ 0xA7 = 0x1F
    {' ', 0xDA},   // 0x20 + 0x5D = 0x7D, ^ 0xA7 = 0xDA
    {':', 0x30},   // 0x3A + 0x5D = 0x97, ^ 0xA7 = 0x30
    {'0', 0x2A},   // 0x30 + 0x5D = 0x8D, ^ 0xA7 = 0x2A
    {']', 0x1D},   // 0x5D + 0x5D = 0xBA, ^ 0xA7 = 0x1D
    {'A', 0x39},   // 0x41 + 0x5D = 0x9E, ^ 0xA7 = 0x39
    {0x82, 0x78},  // 0x82 + 0x5D = 0xDF, ^ 0xA7 = 0x78 (lead byte of CP932 "あ")
    {0xA0, 0x5A},  // 0xA0 + 0x5D = 0xFD, ^ 0xA7 = 0x5A (its trail byte)
    {'\n', 0xC0},  // 0x0A + 0x5D = 0x67, ^ 0xA7 = 0xC0
};

TEST(LogTest, DumpAppliesTheAddThenXorTransformOfPart21) {
  for (const DumpedByte& b : kDumpedBytes) {
    EXPECT_EQ(EncodeLogByte(b.plain), b.dumped) << int(b.plain);
    EXPECT_EQ(DecodeLogByte(b.dumped), b.plain) << int(b.plain);
  }
  TempDir dir;
  const std::string file = (dir / "x.log").string();
  CLog log;
  log.Log(1, "A\x82\xA0");  // "[ : 0] Aあ\n"
  ASSERT_TRUE(log.Dump(file));
  EXPECT_EQ(ReadFileText(file),
            Bytes({0x1F, 0xDA, 0x30, 0xDA, 0x2A, 0x1D, 0xDA, 0x39, 0x78, 0x5A, 0xC0}));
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

// Lines of 16 bytes each ("[ : 0] line 000\n" with a three-digit number).
std::string NumberedLine(int i) {
  char text[32];
  std::snprintf(text, sizeof(text), "line %03d", i % 1000);
  return text;
}

TEST(LogTest, KeepsTheNewestWholeLinesWithinTheBudgetAndTheDumpSaysWhatWasDropped) {
  struct Case {
    std::size_t budget;
    int added;
    int kept;
  };
  const Case cases[] = {
      {160, 10, 10},  // exactly the budget: nothing dropped
      {160, 11, 10},  // one over: the oldest goes
      {170, 25, 10},  // a partial line's worth of room does not keep a line
      {10, 3, 1},     // a budget below one line still keeps the newest line
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string file = (dir / "x.log").string();
    CLog log(c.budget);
    for (int i = 0; i < c.added; ++i) log.Log(1, NumberedLine(i));
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.kept)) << c.budget << " " << c.added;
    EXPECT_EQ(lines.front(), "[ : 0] " + NumberedLine(c.added - c.kept) + "\n");
    EXPECT_EQ(lines.back(), "[ : 0] " + NumberedLine(c.added - 1) + "\n");
    EXPECT_EQ(log.HeldBytes(), 16u * c.kept);
    const int dropped = c.added - c.kept;
    EXPECT_EQ(log.DroppedLines(), static_cast<std::uint64_t>(dropped));

    ASSERT_TRUE(log.Dump(file));
    std::string expected;
    if (dropped > 0) {
      expected = "[ : 0] ... " + std::to_string(dropped) + " earlier log lines dropped ...\n";
    }
    for (const std::string& line : lines) expected += line;
    EXPECT_EQ(Unscrambled(ReadFileText(file)), expected);
    EXPECT_EQ(log.HeldBytes(), 0u);
    EXPECT_EQ(log.DroppedLines(), 0u);

    // The count starts again after a dump: a later dump without drops has no notice.
    log.Log(1, "later");
    ASSERT_TRUE(log.Dump(file));
    EXPECT_EQ(Unscrambled(ReadFileText(file)), expected + "[ : 0] later\n");
  }
}

TEST(LogTest, TheDefaultBudgetHoldsFourMebibytes) {
  CLog log;
  // Lines of 108 bytes, about 10 MiB in all.
  const std::string message(100, 'x');
  for (int i = 0; i < 100000; ++i) log.Log(1, message);
  std::size_t held = 0;
  for (const std::string& line : log.Lines()) held += line.size();
  EXPECT_LE(held, kLogByteBudget);
  EXPECT_GT(held, kLogByteBudget - 108);
  EXPECT_EQ(held, log.HeldBytes());
  EXPECT_EQ(log.DroppedLines() + log.Lines().size(), 100000u);
}

TEST(LogTest, DumpThatCannotOpenTheFileKeepsTheDroppedCount) {
  TempDir dir;
  CLog log(16);
  log.Log(1, NumberedLine(1));
  log.Log(1, NumberedLine(2));
  EXPECT_FALSE(log.Dump((dir / "no_folder/x.log").string()));
  EXPECT_EQ(log.DroppedLines(), 1u);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(LogTest, DatedLogFileName) {
  EXPECT_EQ(DatedLogFileName("demo", 107, 12, 6), "demo_20071206.log");
  EXPECT_EQ(DatedLogFileName("", 125, 1, 31), "_20250131.log");
}

}  // namespace
}  // namespace advrun
