/*
 * Tests CPackFile against packages made by BuildPackage and then damaged byte by byte. As these
 * tests lay it out, a package is an 8-byte header (magic, then a 32-bit entry count at byte 4),
 * kPackRecordSize-byte scrambled index records, and then entry data. Each record holds a
 * NUL-terminated name in its first kPackNameSize bytes, a little-endian size at byte 128 and a
 * data offset at byte 132. The tests cover name folding, duplicate names, damaged headers and
 * records refused with a log line, rereading the file on every read, and the retry and pause
 * pattern when reads come up short.
 */
#include "storage/pack_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/base/log.h"
#include "storage/byte_transform.h"
#include "storage/pack_writer.h"
#include "storage/temp_dir.h"

namespace advrun {
namespace {

using ::testing::HasSubstr;
using testing::Bytes;
using testing::TempDir;

std::vector<std::uint8_t> Build(const std::vector<PackSource>& entries) {
  std::vector<std::uint8_t> bytes;
  // EXPECT rather than ASSERT because the helper returns a value; a failed build is reported and
  // the bytes are still returned.
  EXPECT_TRUE(BuildPackage(entries, bytes));
  return bytes;
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Changes index record `i` of package bytes in its plain form and scrambles it again.
void PatchRecord(std::vector<std::uint8_t>& bytes, int i,
                 const std::function<void(std::uint8_t*)>& change) {
  // Records start after the 8-byte header and are scrambled as whole records, so each must be
  // unscrambled before a field is changed and scrambled again after.
  std::uint8_t* record = bytes.data() + 8 + i * kPackRecordSize;
  UnscrambleBytes(record, kPackRecordSize);
  change(record);
  ScrambleBytes(record, kPackRecordSize);
}

// Lines are joined without separators, so this serves only for substring checks.
std::string AllLog() {
  std::string all;
  for (const std::string& line : AppLog().Lines()) all += line;
  return all;
}

class PackFileTest : public ::testing::Test {
 protected:
  // The log is cleared so a test's log assertions see only its own lines.
  void SetUp() override { AppLog().Clear(); }
  // The sleep hook is reset because test lambdas capture locals by reference that end with the
  // test.
  void TearDown() override { CPackFile::SetRetrySleepForTesting(nullptr); }

  std::string WritePackage(const std::vector<std::uint8_t>& bytes) {
    // Every call uses the same file name, so a second call overwrites the package an open
    // CPackFile points at.
    return dir_.Write("test.pkd", bytes).string();
  }

  TempDir dir_;
};

TEST_F(PackFileTest, ServesEntriesByNameWithUpperCaseFoldingOfAToZOnly) {
  const std::string path = WritePackage(Build({{"CONFIG\\APPDATA.TXT", Bytes("APP_TITLE x")},
                                               {"SYSTEM\\systex1.png", Bytes("\x89PNG data")},
                                               {"Empty.bin", {}}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  EXPECT_EQ(pack.EntryCount(), 3);

  // The 11 bytes of "APP_TITLE x" are found through a lower-case query.
  EXPECT_EQ(pack.GetEntrySize("config\\appdata.txt"), 11);
  EXPECT_EQ(pack.GetEntrySize("system\\SYSTEX1.PNG"), 9);
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(pack.ReadEntry("Config\\AppData.txt", data));
  EXPECT_EQ(data, Bytes("APP_TITLE x"));

  // Only a-z fold: the slash is not a backslash.
  EXPECT_EQ(pack.GetEntrySize("config/appdata.txt"), -1);
  EXPECT_EQ(pack.GetEntrySize("CONFIG\\MISSING.TXT"), -1);
  char buffer[4];
  // The buffer form of ReadEntry returns -1 for a missing name and the byte count otherwise.
  EXPECT_EQ(pack.ReadEntry("CONFIG\\MISSING.TXT", buffer), -1);

  // A size-0 entry exists and reads as 0 bytes.
  EXPECT_EQ(pack.GetEntrySize("empty.bin"), 0);
  EXPECT_EQ(pack.ReadEntry("EMPTY.BIN", buffer), 0);
}

TEST_F(PackFileTest, CaseFoldingAppliesToShiftJisBytesInTheLetterRangeOnBothSides) {
  // 0x83 0x61 is a katakana character whose trail byte lies in a-z; it folds to 0x83 0x41, and
  // the same folding of the query finds it.
  const std::string path = WritePackage(Build({{"\x83\x61.png", Bytes("k")}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  EXPECT_EQ(pack.GetEntrySize("\x83\x61.png"), 1);
  EXPECT_EQ(pack.GetEntrySize("\x83\x41.PNG"), 1);
}

TEST_F(PackFileTest, HeaderCountZeroGivesAnOpenEmptyPackage) {
  const std::string path = WritePackage(Build({}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  EXPECT_EQ(pack.EntryCount(), 0);
  EXPECT_TRUE(pack.Entries().empty());
  EXPECT_EQ(pack.GetEntrySize("ANY"), -1);
}

TEST_F(PackFileTest, LaterRecordWithTheSameFoldedNameWins) {
  const std::string path =
      WritePackage(Build({{"bg\\room.png", Bytes("old")}, {"BG\\ROOM.PNG", Bytes("newer")}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  // Entries keeps one entry per folded name, so the two spellings share one slot.
  EXPECT_EQ(pack.Entries().size(), 1u);
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(pack.ReadEntry("bg\\room.png", data));
  EXPECT_EQ(data, Bytes("newer"));
}

TEST_F(PackFileTest, EntriesMayLieInAnyOrderAfterTheIndex) {
  auto bytes = Build({{"A", Bytes("first")}, {"B", Bytes("second")}});
  // Swap the data of the two entries and their offsets.
  const std::uint32_t indexEnd = 8 + 2 * kPackRecordSize;
  std::vector<std::uint8_t> reordered(bytes.begin(), bytes.begin() + indexEnd);
  reordered.insert(reordered.end(), bytes.begin() + indexEnd + 5, bytes.end());
  // The new layout puts B's "second" at indexEnd and A's "first" at indexEnd + 6, and the two
  // patched offsets below state exactly that.
  reordered.insert(reordered.end(), bytes.begin() + indexEnd, bytes.begin() + indexEnd + 5);
  PatchRecord(reordered, 0, [&](std::uint8_t* r) { PutLe32(r + 132, indexEnd + 6); });
  PatchRecord(reordered, 1, [&](std::uint8_t* r) { PutLe32(r + 132, indexEnd); });
  CPackFile pack;
  ASSERT_TRUE(pack.Open(WritePackage(reordered)));
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(pack.ReadEntry("A", data));
  EXPECT_EQ(data, Bytes("first"));
  ASSERT_TRUE(pack.ReadEntry("B", data));
  EXPECT_EQ(data, Bytes("second"));
}

TEST_F(PackFileTest, MissingFileIsRefusedWithoutALogLine) {
  CPackFile pack;
  EXPECT_FALSE(pack.Open((dir_ / "absent.pkd").string()));
  // A file that does not exist fails quietly, unlike a damaged one, which logs its reason.
  EXPECT_TRUE(AppLog().Lines().empty());
}

struct DamageCase {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> damage;
  const char* logged;
};

// Lets gtest name each parameter case by its what text in its output.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class DamagedPackageTest : public PackFileTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPackageTest, IsRefusedWithALogLineAndNoEntries) {
  auto bytes = Build({{"SCP\\a.scp", Bytes("hello")}, {"SCP\\b.scp", Bytes("world!")}});
  GetParam().damage(bytes);
  CPackFile pack;
  EXPECT_FALSE(pack.Open(WritePackage(bytes))) << GetParam().what;
  // A refused package keeps no entries, so later lookups fail as well.
  EXPECT_TRUE(pack.Entries().empty());
  EXPECT_EQ(pack.GetEntrySize("SCP\\A.SCP"), -1);
  EXPECT_THAT(AllLog(), HasSubstr(GetParam().logged)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedPackageTest,
    ::testing::Values(
        DamageCase{"bad magic", [](auto& b) { b[0] = 'Z'; }, "not a package"},
        DamageCase{"file shorter than the magic", [](auto& b) { b.resize(3); }, "not a package"},
        DamageCase{"header cut inside the count", [](auto& b) { b.resize(6); },
                   "header cut short"},
        DamageCase{"negative count", [](auto& b) { PutLe32(b.data() + 4, 0xFFFFFFFEu); },
                   "negative entry count"},
        // Accepting the count would ask for 290 GB of index before reading a byte of it.
        DamageCase{"absurd count", [](auto& b) { PutLe32(b.data() + 4, 0x7FFFFFFFu); },
                   "runs past the end"},
        DamageCase{"index cut short", [](auto& b) { b.resize(8 + kPackRecordSize + 50); },
                   "runs past the end"},
        DamageCase{"record data past the end",
                   [](auto& b) {
                     // B ("world!", 6 bytes) is the last entry in the file, so a size of 7 ends
                     // one byte past the end.
                     PatchRecord(b, 1, [](std::uint8_t* r) { PutLe32(r + 128, 7); });
                   },
                   "lies outside the file"},
        DamageCase{"record offset past the end",
                   [](auto& b) {
                     // The offset lies far beyond the file while the size stays small.
                     PatchRecord(b, 0, [](std::uint8_t* r) { PutLe32(r + 132, 0xFFFFFFF0u); });
                   },
                   "lies outside the file"},
        DamageCase{"impossible size",
                   [](auto& b) {
                     // 0x80000000 is just above the largest signed 32-bit value.
                     PatchRecord(b, 0, [](std::uint8_t* r) { PutLe32(r + 128, 0x80000000u); });
                   },
                   "impossible size"},
        DamageCase{"name without terminator",
                   [](auto& b) {
                     // The whole name field is filled, leaving no NUL within it.
                     PatchRecord(b, 1, [](std::uint8_t* r) { std::memset(r, 'N', kPackNameSize); });
                   },
                   "name without terminator"}));

// Entries are read piece by piece; a large one at an odd offset must come back whole, its pieces
// unscrambled in place with nothing left out or repeated at their seams.
TEST_F(PackFileTest, LargeEntriesComeBackWholeAcrossReadPieces) {
  // 300 KiB plus 17 bytes, stored after the 3-byte "odd" entry, so neither its start nor its
  // length is round; the i/4093 term keeps the pattern from repeating over a short period, so a
  // misplaced piece shows.
  std::vector<std::uint8_t> big(300 * 1024 + 17);
  for (std::size_t i = 0; i < big.size(); ++i) {
    big[i] = static_cast<std::uint8_t>(i * 131 + i / 4093);
  }
  const std::string path = WritePackage(Build({{"odd", Bytes("abc")}, {"BIG", big}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(pack.ReadEntry("big", data));
  EXPECT_EQ(data, big);
}

TEST_F(PackFileTest, ReadsTheFileAgainOnEveryRead) {
  const std::string path = WritePackage(Build({{"A", Bytes("one")}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  // The new data has the same length, so the index read at Open still points at valid offsets.
  WritePackage(Build({{"A", Bytes("two")}}));  // same layout, new data
  std::vector<std::uint8_t> data;
  ASSERT_TRUE(pack.ReadEntry("A", data));
  EXPECT_EQ(data, Bytes("two"));
}

TEST_F(PackFileTest, VanishedPackageFailsAtOnceWithoutWaiting) {
  int sleeps = 0;
  CPackFile::SetRetrySleepForTesting([&](int) { ++sleeps; });
  const std::string path = WritePackage(Build({{"A", Bytes("data")}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  // Removing the file after Open checks that each read opens the package again.
  std::filesystem::remove(path);
  char buffer[4];
  EXPECT_EQ(pack.ReadEntry("A", buffer), -1);
  EXPECT_EQ(sleeps, 0);  // a package that cannot be opened is retried without a pause
  EXPECT_THAT(AllLog(), HasSubstr("cannot be read"));
}

TEST_F(PackFileTest, ShortReadIsRetriedTenTimesTenThenFails) {
  std::vector<int> sleeps;
  CPackFile::SetRetrySleepForTesting([&](int ms) { sleeps.push_back(ms); });
  auto bytes = Build({{"A", Bytes("0123456789")}});
  const std::string path = WritePackage(bytes);
  CPackFile pack;
  ASSERT_TRUE(pack.Open(path));
  // Dropping 4 bytes leaves the index unchanged but cuts A's 10 bytes short.
  bytes.resize(bytes.size() - 4);  // the medium now delivers less than the index promised
  WritePackage(bytes);
  char buffer[10];
  EXPECT_EQ(pack.ReadEntry("A", buffer), -1);
  // Each of 10 attempts: 10 short reads with a pause after each, then one pause before the next.
  EXPECT_EQ(sleeps.size(), 10u * (10u + 1u));
  // The pauses are 100 ms each, starting with the first.
  EXPECT_EQ(sleeps.front(), 100);
}

}  // namespace
}  // namespace advrun
