#include "screens/settings/option_rows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace advrun {
namespace {

const OptionRow& Row(int page, int row) {
  return OptionRowsOfPage(page)[static_cast<std::size_t>(row)];
}

TEST(OptionRows, PagesHoldTheGameRowsAndTheAddedOnes) {
  ASSERT_EQ(OptionRowsOfPage(0).size(), 8u);
  ASSERT_EQ(OptionRowsOfPage(1).size(), 5u);
  ASSERT_EQ(OptionRowsOfPage(2).size(), 7u);
  EXPECT_TRUE(OptionRowsOfPage(3).empty());
  EXPECT_TRUE(OptionRowsOfPage(-1).empty());
  // Every option lies inside the frame (x 24-704) and every row above the frame's bottom.
  for (int page = 0; page < kOptionPageCount; ++page) {
    const auto& rows = OptionRowsOfPage(page);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
      const int last = static_cast<int>(rows[r].captions.size()) - 1;
      EXPECT_GE(OptionHitRect(rows[r], r, 0).left, 24) << page << "/" << r;
      EXPECT_LE(OptionHitRect(rows[r], r, last).right, 704) << page << "/" << r;
      EXPECT_LE(OptionHitRect(rows[r], r, last).bottom + 24, 552) << page << "/" << r;
      // Neighbouring options never overlap, so one pointer position decides one option.
      if (last > 0) {
        EXPECT_LE(rows[r].width, rows[r].step) << page << "/" << r;
      }
    }
  }
}

TEST(OptionRows, HitRectanglesFollowTheRowTable) {
  struct Case {
    int page, row, option;
    Rect rect;
  };
  const Case cases[] = {
      {0, 0, 1, {536, 64, 664, 80}},    // フルスクリーン
      {0, 1, 7, {616, 128, 664, 144}},  // text speed "8"
      {0, 2, 0, {216, 192, 344, 208}},  // 装飾なし
      {0, 7, 2, {536, 512, 664, 528}},  // 高速
      {1, 0, 0, {56, 64, 96, 80}},      // ＢＧＭ ＯＦＦ
      {1, 2, 8, {624, 192, 664, 208}},  // voice "8"
  };
  for (const Case& c : cases) {
    const Rect r = OptionHitRect(Row(c.page, c.row), c.row, c.option);
    EXPECT_EQ(r.left, c.rect.left);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.right, c.rect.right);
    EXPECT_EQ(r.bottom, c.rect.bottom);
  }
}

TEST(OptionRows, EachOptionStoresItsValueAndShowsAsCurrent) {
  struct Case {
    int page, row, option;
    std::size_t offset;  // of the field in system.dat
    std::int32_t stored;
    int size;
  };
  const Case cases[] = {
      {0, 1, 0, 4, 0, 4},
      {0, 1, 7, 4, 7, 4},   // text speed = option
      {0, 2, 2, 16, 2, 4},  // 縁取り
      {0, 3, 5, 12, 5, 4},  // auto-click speed
      {0, 4, 1, 20, 1, 1},
      {0, 5, 1, 28, 1, 1},
      {0, 6, 1, 29, 1, 1},
      // The effect speed row reads none, normal, fast; the record keeps 2, 0, 1.
      {0, 7, 0, 24, 2, 4},
      {0, 7, 1, 24, 0, 4},
      {0, 7, 2, 24, 1, 4},
      {1, 0, 0, 32, 0, 4},
      {1, 1, 3, 40, 3, 4},
      {1, 2, 8, 48, 8, 4},
      {1, 3, 2, 104, 2, 4},  // movie sound level
      {1, 4, 0, 109, 1, 1},
      {1, 4, 1, 109, 0, 1},  // high / low resolution
      {2, 0, 4, 64, 4, 4},
      {2, 6, 0, 64 + 6 * 4, 0, 4},  // per-speaker levels
  };
  for (const Case& c : cases) {
    SYSTEMDATA data;
    const OptionRow& row = Row(c.page, c.row);
    ASSERT_TRUE(StoreOption(row, c.option, data)) << c.page << "/" << c.row;
    std::int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&data) + c.offset,
                static_cast<std::size_t>(c.size));
    EXPECT_EQ(value, c.stored) << c.page << "/" << c.row << "/" << c.option;
    EXPECT_EQ(CurrentOption(row, data), c.option) << c.page << "/" << c.row;
  }
}

TEST(OptionRows, WindowModeIsShownButNeverStoredAndBadOptionsAreRefused) {
  SYSTEMDATA data;
  const OptionRow& window = Row(0, 0);
  EXPECT_EQ(CurrentOption(window, data), 0);
  data.windowMode = 0;
  EXPECT_EQ(CurrentOption(window, data), 1);
  EXPECT_FALSE(StoreOption(window, 0, data));
  EXPECT_EQ(data.windowMode, 0);

  SYSTEMDATA untouched;
  EXPECT_FALSE(StoreOption(Row(0, 1), 8, untouched));
  EXPECT_FALSE(StoreOption(Row(0, 1), -1, untouched));
  EXPECT_EQ(untouched.textSpeed, 5);
  // A value no option stands for (a record written elsewhere) lights no option.
  untouched.effectSpeed = 9;
  EXPECT_EQ(CurrentOption(Row(0, 7), untouched), -1);
}

}  // namespace
}  // namespace advrun
