/*
 * Checks that flags set through UnlockDataPort reach the stored record at once: the record read
 * back from the temp directory holds exactly the three flags set, and nothing else.
 */
#include "screens/story/unlock_data_port.h"

#include <gtest/gtest.h>

#include "storage/temp_dir.h"

namespace advrun::testing {
namespace {

TEST(UnlockDataPortTest, FlagsLandInDataDatAtOnce) {
  TempDir dir;
  UNLOCKDATA data;
  UnlockDataPort port(data, dir.path());
  const CgList list = ParseCgList("cg01\r\ncg02\r\nEOF\r\n");
  port.SetCgList(&list);
  // The lookup ignores case, so "CG02" finds the second list entry (index 1), and a name not in
  // the list gives -1.
  EXPECT_EQ(port.CgIndex("CG02"), 1);
  EXPECT_EQ(port.CgIndex("bg01"), -1);
  port.MarkCgSeen(1);
  port.SetOmoideFlag(20);
  port.SetMovieFlag(2);
  port.SetOmoideFlag(21);  // outside the record: ignored
  EXPECT_TRUE(port.IsCgSeen(1));
  EXPECT_FALSE(port.IsCgSeen(0));

  UNLOCKDATA stored;
  ASSERT_TRUE(UnlockData_Read(stored, dir.path()));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&stored);
  EXPECT_EQ(bytes[1], 1);    // CG 1
  EXPECT_EQ(bytes[120], 1);  // scene flag 20 at offset 100 + 20
  EXPECT_EQ(bytes[133], 1);  // movie flag 2 at offset 131 + 2
  // Summing every byte to 3 proves no other byte changed, including for the rejected scene flag
  // 21.
  int set = 0;
  for (std::size_t i = 0; i < sizeof(stored); ++i) set += bytes[i];
  EXPECT_EQ(set, 3);
}

}  // namespace
}  // namespace advrun::testing
