/*
 * Checks the read record and the rollback history. The read record keeps the highest line reached
 * in each script and saves it to text.dat as fixed-size, XOR-masked entries. The rollback history
 * is a bounded list of save snapshots with their page text and voices. Record builds the exact
 * bytes of one on-disk entry, so saved files can be compared byte for byte.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../storage/temp_dir.h"
#include "script/read_record.h"
#include "script/rollback_history.h"
#include "script_fixture.h"

namespace advrun::testing {
namespace {

// Builds one entry: the name at offset 0 in a zero-filled field, the line as four host-order bytes
// at offset 32, then every byte, padding included, XORed with kReadRecordMask.
std::string Record(std::string_view name, std::int32_t line) {
  std::string bytes(kReadRecordSize, '\0');
  std::memcpy(bytes.data(), name.data(), name.size());
  std::memcpy(bytes.data() + 32, &line, 4);
  for (auto& c : bytes) c = static_cast<char>(c ^ kReadRecordMask);
  return bytes;
}

TEST(ReadRecordTest, KeepsTheHighestLinePerScriptAndSavesInNameOrder) {
  TempDir dir;
  ReadRecord record;
  record.RecordReadLine("SCP\\b.scp", 40);
  record.RecordReadLine("SCP\\a.scp", 120);
  record.RecordReadLine("SCP\\a.scp", 80);  // lower: ignored
  EXPECT_EQ(record.GetReadLine("SCP\\a.scp"), 120);
  EXPECT_EQ(record.GetReadLine("SCP\\never.scp"), 0);
  ASSERT_TRUE(record.SaveReadRecord(dir.path()));
  // Entries are written sorted by name (a, b, never), not in the order they were recorded.
  EXPECT_EQ(ReadFileText(dir / "text.dat"),
            Record("SCP\\a.scp", 120) + Record("SCP\\b.scp", 40) + Record("SCP\\never.scp", 0));

  ReadRecord loaded;
  ASSERT_TRUE(loaded.LoadReadRecord(dir.path()));
  EXPECT_EQ(loaded.Entries(), record.Entries());
}

TEST(ReadRecordTest, PartialRecordsAreIgnoredAndLaterDuplicatesWin) {
  TempDir dir;
  struct Case {
    std::string bytes;
    std::size_t entries;
  };
  // A trailing byte past a whole record is ignored, 35 bytes fall short of a record and yield
  // nothing, and two records for a.scp collapse into one.
  const Case cases[] = {
      {Record("SCP\\a.scp", 7) + "x", 1},
      {Record("SCP\\a.scp", 7).substr(0, 35), 0},
      {Record("SCP\\a.scp", 7) + Record("SCP\\a.scp", 3), 1},
  };
  for (const Case& c : cases) {
    dir.Write("text.dat", c.bytes);
    ReadRecord record;
    ASSERT_TRUE(record.LoadReadRecord(dir.path()));
    EXPECT_EQ(record.Entries().size(), c.entries);
  }
  // The directory still holds the last case, so on load the later 3 replaces the earlier 7, unlike
  // RecordReadLine, which keeps the higher line.
  ReadRecord record;
  record.LoadReadRecord(dir.path());
  EXPECT_EQ(record.GetReadLine("SCP\\a.scp"), 3);
}

TEST(ReadRecordTest, NameWithoutTerminatorIsReadWithinItsField) {
  TempDir dir;
  // Thirty-two name bytes fill the field with no terminating zero, so the loader must stop at
  // offset 32.
  std::string bytes = Record(std::string(32, 'n'), 9);
  dir.Write("text.dat", bytes);
  ReadRecord record;
  ASSERT_TRUE(record.LoadReadRecord(dir.path()));
  EXPECT_EQ(record.GetReadLine(std::string(32, 'n')), 9);
}

TEST(ReadRecordTest, LongNamesAreNotWrittenCut) {
  TempDir dir;
  AppLog().Clear();
  ReadRecord record;
  const std::string longName = "SCP\\" + std::string(28, 'x') + ".scp";  // 36 bytes
  record.RecordReadLine(longName, 5);
  record.RecordReadLine("SCP\\a.scp", 1);
  // The 36-byte name cannot fit the 32-byte field, so it is left out of the file rather than cut.
  ASSERT_TRUE(record.SaveReadRecord(dir.path()));
  EXPECT_EQ(ReadFileText(dir / "text.dat"), Record("SCP\\a.scp", 1));
  EXPECT_EQ(record.GetReadLine(longName), 5);  // still known for this run
}

TEST(ReadRecordTest, TextDatOfAnyLetterCaseIsReadAndReplacedInPlace) {
  TempDir dir;
  dir.Write("TEXT.DAT", Record("SCP\\a.scp", 7));
  ReadRecord record;
  ASSERT_TRUE(record.LoadReadRecord(dir.path()));
  EXPECT_EQ(record.GetReadLine("SCP\\a.scp"), 7);
  record.RecordReadLine("SCP\\b.scp", 3);
  ASSERT_TRUE(record.SaveReadRecord(dir.path()));
  EXPECT_EQ(ReadFileText(dir / "TEXT.DAT"), Record("SCP\\a.scp", 7) + Record("SCP\\b.scp", 3));
  EXPECT_FALSE(std::filesystem::exists(dir / "text.dat"));  // no second, lower-case copy
}

TEST(ReadRecordTest, MissingFileMeansEverythingIsUnread) {
  TempDir dir;
  AppLog().Clear();
  ReadRecord record;
  record.RecordReadLine("SCP\\a.scp", 1);
  // The load fails, and the entry recorded before it is discarded as well.
  EXPECT_FALSE(record.LoadReadRecord(dir.path()));
  EXPECT_TRUE(record.Entries().empty());
  ASSERT_FALSE(AppLog().Lines().empty());
  EXPECT_NE(Cp932ToUtf8(AppLog().Lines().back())
                .find("text.datのopenに失敗しました。既読データーが失われます。"),
            std::string::npos);
  AppLog().Clear();
}

TEST(RollbackHistoryTest, FiftyEntriesThenTheOldestIsDropped) {
  RollbackHistory history;
  SAVEDATA data = MakeSaveData();
  // Fifty-three pushes: the last three each drop the oldest, so the index stays at 49 and slot 0
  // ends up holding push 3.
  for (int i = 0; i < 53; ++i) {
    data.localVar[0] = i;
    const int index = history.Push(data);
    history.SetLine(index, 0, "page " + std::to_string(i));
    // Only even pages get voices, so slot 0 (page 3) has none and slot 1 (page 4) has v4.
    if (i % 2 == 0) history.SetVoices(index, {"v" + std::to_string(i)});
    EXPECT_EQ(index, std::min(i, kHistorySize - 1));
  }
  EXPECT_EQ(history.Count(), kHistorySize);
  EXPECT_EQ(history.Snapshot(0).localVar[0], 3);
  EXPECT_EQ(history.Snapshot(49).localVar[0], 52);
  EXPECT_EQ(FixedText(history.Text(0).lines[0]), "page 3");
  // Each page's voices move down with it.
  EXPECT_TRUE(history.Voices(0).empty());
  EXPECT_EQ(history.Voices(1), std::vector<std::string>{"v4"});
  EXPECT_EQ(history.Voices(49), std::vector<std::string>{"v52"});
  history.Clear();
  EXPECT_EQ(history.Count(), 0);
  EXPECT_TRUE(history.Voices(49).empty());
  EXPECT_EQ(history.Push(data), 0);
}

TEST(RollbackHistoryTest, OverlongLinesAndNamesAreStoredSafely) {
  RollbackHistory history;
  const int index = history.Push(MakeSaveData());
  // Sixty bytes is the longest line stored as is; 61 stores the overflow marker instead.
  history.SetLine(index, 0, std::string(60, 'a'));
  history.SetLine(index, 1, std::string(61, 'a'));
  history.SetName(index, Sjis("とても長い名前です"), true);  // 18 bytes into a 16-byte field
  EXPECT_EQ(FixedText(history.Text(index).lines[0]), std::string(60, 'a'));
  EXPECT_EQ(Cp932ToUtf8(FixedText(history.Text(index).lines[1])), "◆文字数制限オーバー◆");
  // The name is cut at a character boundary: seven double-byte characters, 14 bytes, remain.
  EXPECT_EQ(Cp932ToUtf8(FixedText(history.Text(index).name)), "とても長い名前");
}

}  // namespace
}  // namespace advrun::testing
