/*
 * Checks the on-disk layout and the read and write rules of the two record files: system.dat is
 * 252 bytes and data.dat is 161 bytes. Each test writes through SystemData_Write, UnlockData_Write
 * or SetSysVar into a fresh TempDir. It then either compares the raw bytes from ReadFileText or
 * reads the record back. SetUp clears the shared AppLog first, so log assertions see only that
 * test's lines, and AllLog joins them for substring matching.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app/base/log.h"
#include "storage/system_data.h"
#include "storage/temp_dir.h"
#include "storage/unlock_data.h"

namespace advrun {
namespace {

using ::testing::HasSubstr;
using testing::ReadFileText;
using testing::TempDir;

// Assembles a little-endian 32-bit value: the loop starts at the highest byte, offset + 3, and
// shifts each lower byte in, so bytes FB FF FF FF give -5. The caller must keep offset + 4 within
// the string.
std::int32_t Le32At(const std::string& bytes, size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes[offset + i]);
  return static_cast<std::int32_t>(v);
}

std::string AllLog() {
  std::string all;
  for (const std::string& line : AppLog().Lines()) all += line;
  return all;
}

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLog().Clear(); }
  TempDir dir_;
};

TEST_F(RecordsTest, FirstStartDefaultsAreWrittenAtTheirOffsets) {
  SYSTEMDATA data;
  // A non-default value, so the test shows SystemData_Defaults overwrites it rather than leaving
  // it in place.
  data.textSpeed = 0;
  SystemData_Defaults(data);
  ASSERT_TRUE(SystemData_Write(data, dir_.path()));
  const std::string bytes = ReadFileText(dir_ / "system.dat");
  ASSERT_EQ(bytes.size(), 252u);

  // Every byte the defaults set; all others must be zero.
  struct Field {
    size_t offset;
    int size;
    std::int32_t value;
  };
  // Offset, width in bytes and value of each field the defaults set; every other byte is expected
  // to be zero.
  std::vector<Field> fields = {{0, 1, 1},    {4, 4, 5},    {12, 4, 3},  {16, 4, 1},
                               {30, 1, 1},   {32, 4, 8},   {36, 1, 1},  {40, 4, 8},
                               {44, 1, 1},   {48, 4, 8},   {104, 4, 8}, {109, 1, 1},
                               {110, 1, 1}};
  // Adds 18 entries for two nine-wide arrays: one-byte 1s at offsets 52 to 60, and four-byte 8s at
  // 64, 68, up to 96.
  for (size_t i = 0; i < 9; ++i) {
    fields.push_back({52 + i, 1, 1});
    fields.push_back({64 + 4 * i, 4, 8});
  }
  std::string expected(252, '\0');
  for (const Field& f : fields) {
    // Splits each value into its low bytes in order, so a four-byte 8 becomes 08 00 00 00.
    for (int k = 0; k < f.size; ++k) expected[f.offset + k] = static_cast<char>(f.value >> (8 * k));
  }
  for (size_t i = 0; i < 252; ++i) {
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(bytes[i])),
              static_cast<int>(static_cast<std::uint8_t>(expected[i])))
        << "byte " << i;
  }
}

TEST_F(RecordsTest, SystemDataRoundTripsEveryByte) {
  SYSTEMDATA written;
  written.windowMode = 0;
  written.textSpeed = 7;
  written.effectSpeed = 2;
  written.speakerVoiceLevel[8] = 3;
  written.movieResolution = 0;
  written.vsync = 1;
  written.sysVar[0] = -5;
  written.sysVar[32] = 123456;
  ASSERT_TRUE(SystemData_Write(written, dir_.path()));

  SYSTEMDATA read;
  ASSERT_TRUE(SystemData_Read(read, dir_.path()));
  // memcmp over the whole struct requires every field, not only the ones set here, to survive the
  // round trip.
  EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
  const std::string bytes = ReadFileText(dir_ / "system.dat");
  // sysVar starts at byte 120, so index 32 sits at 120 + 128 = 248 and the 33 values fill the file
  // to its last byte.
  EXPECT_EQ(Le32At(bytes, 120), -5);
  EXPECT_EQ(Le32At(bytes, 120 + 32 * 4), 123456);
}

TEST_F(RecordsTest, RecordFilesAreFoundWhateverTheirCase) {
  SYSTEMDATA written;
  written.textSpeed = 2;
  ASSERT_TRUE(SystemData_Write(written, dir_.path()));
  // On a case-sensitive file system this leaves no file named exactly system.dat, so the
  // successful read below shows the lookup ignores case.
  std::filesystem::rename(dir_ / "system.dat", dir_ / "SYSTEM.DAT");
  SYSTEMDATA read;
  ASSERT_TRUE(SystemData_Read(read, dir_.path()));
  EXPECT_EQ(read.textSpeed, 2);
}

TEST_F(RecordsTest, AbsentFileKeepsTheRecordSilently) {
  SYSTEMDATA data;
  data.textSpeed = 2;
  EXPECT_FALSE(SystemData_Read(data, dir_.path()));
  EXPECT_EQ(data.textSpeed, 2);
  UNLOCKDATA flags;
  EXPECT_FALSE(UnlockData_Read(flags, dir_.path()));
  // AppLog was cleared in SetUp, so an empty log shows neither absent file produced a line.
  EXPECT_TRUE(AppLog().Lines().empty());
}

TEST_F(RecordsTest, FileOfTheWrongSizeIsRefusedWithALogLineAndChangesNothing) {
  // Sizes on both sides of the expected lengths, including empty and far too large. Every byte is
  // 7, so any partial read would show.
  for (size_t size : {0u, 4u, 251u, 253u, 4096u}) {
    AppLog().Clear();
    dir_.Write("system.dat", std::string(size, '\x07'));
    dir_.Write("data.dat", std::string(size, '\x07'));
    SYSTEMDATA data;
    const SYSTEMDATA defaults;
    EXPECT_FALSE(SystemData_Read(data, dir_.path())) << size;
    // A refused file copies none of its 7s into the record.
    EXPECT_EQ(std::memcmp(&data, &defaults, sizeof data), 0);
    UNLOCKDATA flags;
    EXPECT_FALSE(UnlockData_Read(flags, dir_.path())) << size;
    EXPECT_EQ(flags.cgFlags[0], 0);
    EXPECT_THAT(AllLog(), HasSubstr("system.dat: " + std::to_string(size) + " bytes instead of 252"));
    EXPECT_THAT(AllLog(), HasSubstr("data.dat: " + std::to_string(size) + " bytes instead of 161"));
  }
}

TEST_F(RecordsTest, SettingsOutOfRangeAreReplacedByTheirDefaults) {
  SYSTEMDATA damaged;
  damaged.textSpeed = 99;
  damaged.textStyle = -1;
  damaged.bgmLevel = 9;
  damaged.speakerVoiceLevel[4] = 1000;
  damaged.seLevel = 0;  // in range: kept
  damaged.sysVar[3] = -77;  // script values have no range
  ASSERT_TRUE(SystemData_Write(damaged, dir_.path()));

  SYSTEMDATA read;
  ASSERT_TRUE(SystemData_Read(read, dir_.path()));
  EXPECT_EQ(read.textSpeed, 5);
  EXPECT_EQ(read.textStyle, 1);
  EXPECT_EQ(read.bgmLevel, 8);
  EXPECT_EQ(read.speakerVoiceLevel[4], 8);
  EXPECT_EQ(read.seLevel, 0);
  EXPECT_EQ(read.sysVar[3], -77);
  EXPECT_THAT(AllLog(), HasSubstr("text speed 99 is out of range"));
}

TEST_F(RecordsTest, SysVarChangeIsOnDiskAtOnceAndTheRangeIsZeroTo32) {
  SYSTEMDATA data;
  EXPECT_TRUE(IsSysVarIndex(0));
  EXPECT_TRUE(IsSysVarIndex(kSysVarMaxIndex));
  EXPECT_EQ(kSysVarMaxIndex, 32);

  for (int bad : {-1, 33, 1000}) {
    EXPECT_FALSE(SetSysVar(data, bad, 1, dir_.path()));
    EXPECT_EQ(GetSysVar(data, bad), std::nullopt);
  }
  // No system.dat exists yet, so its absence shows that none of the refused calls wrote the file.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "system.dat"));  // refused changes write nothing

  ASSERT_TRUE(SetSysVar(data, 32, 41, dir_.path()));
  EXPECT_EQ(GetSysVar(data, 32), 41);
  // Read straight from disk rather than through SystemData_Read, to show that SetSysVar itself
  // wrote the change: index 32 is at byte 248.
  EXPECT_EQ(Le32At(ReadFileText(dir_ / "system.dat"), 120 + 32 * 4), 41);
  ASSERT_TRUE(SetSysVar(data, 0, -2, dir_.path()));
  EXPECT_EQ(Le32At(ReadFileText(dir_ / "system.dat"), 120), -2);
}

TEST_F(RecordsTest, FailedWriteIsReportedAndLogged) {
  // A regular file stands where the folder should be, so writing system.dat beneath it fails.
  dir_.Write("not_a_folder", "x");
  SYSTEMDATA data;
  EXPECT_FALSE(SystemData_Write(data, dir_ / "not_a_folder"));
  EXPECT_FALSE(SetSysVar(data, 1, 5, dir_ / "not_a_folder"));
  EXPECT_EQ(data.sysVar[1], 5);  // kept in memory for the next successful write
  EXPECT_THAT(AllLog(), HasSubstr("system.dat: cannot be written"));
}

TEST_F(RecordsTest, UnlockFlagsLandAtTheirBytes) {
  UNLOCKDATA flags;
  flags.cgFlags[0] = 1;
  flags.cgFlags[99] = 1;
  flags.sceneFlags[20 - 1] = 1;  // scene flag 20
  flags.sceneFlags[1 - 1] = 1;   // scene flag 1
  flags.movieFlags[8] = 1;
  ASSERT_TRUE(UnlockData_Write(flags, dir_.path()));
  const std::string bytes = ReadFileText(dir_ / "data.dat");
  ASSERT_EQ(bytes.size(), 161u);
  std::string expected(161, '\0');
  for (size_t at : {0u, 99u, 100u + 20u, 100u + 1u, 131u + 8u}) expected[at] = 1;
  EXPECT_EQ(bytes, expected);

  UNLOCKDATA read;
  ASSERT_TRUE(UnlockData_Read(read, dir_.path()));
  EXPECT_EQ(std::memcmp(&read, &flags, sizeof read), 0);
  UnlockData_Defaults(read);
  EXPECT_EQ(read.sceneFlags[19], 0);
}

}  // namespace
}  // namespace advrun
