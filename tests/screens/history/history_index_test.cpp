// The history screen's index rules: which entry it opens on, how far paging goes, where the
// scroll bar's pointer and thumb put an entry.
#include "screens/history/history_index.h"

#include <gtest/gtest.h>

namespace advrun::history_index {
namespace {

TEST(HistoryIndexTest, OpensOnThePageBeforeTheCurrentOneOnlyWithTwoPages) {
  EXPECT_FALSE(CanEnter(0));
  EXPECT_FALSE(CanEnter(1));
  EXPECT_TRUE(CanEnter(2));
  EXPECT_EQ(FirstShown(2), 0);
  EXPECT_EQ(FirstShown(50), 48);
}

TEST(HistoryIndexTest, PagingStopsAtTheOldestAndLeavesPastTheNewest) {
  struct Case {
    int index, count;
    bool mayLeave;
    bool leave;
    int next;
  };
  const Case cases[] = {
      {0, 4, true, false, 1},    {1, 4, true, false, 2},   {2, 4, true, true, 2},
      {2, 4, false, false, 2},  // the down arrow stays on the newest entry
      {0, 2, true, true, 0},    {47, 50, false, false, 48}, {48, 50, true, true, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " of " << c.count);
    const PageDownResult down = PageDown(c.index, c.count, c.mayLeave);
    EXPECT_EQ(down.leave, c.leave);
    EXPECT_EQ(down.index, c.next);
  }
  EXPECT_EQ(PageUp(0), 0);
  EXPECT_EQ(PageUp(1), 0);
  EXPECT_EQ(PageUp(2), 1);
  EXPECT_EQ(PageUp(48), 47);
}

TEST(HistoryIndexTest, TheScrollBarMapsThePointerAndPlacesTheThumb) {
  EXPECT_FALSE(HasScrollBar(2));
  EXPECT_TRUE(HasScrollBar(3));
  struct Case {
    int y, count, entry;
  };
  const Case cases[] = {
      // Three pages: step 31, the upper part of the bar is entry 0, the lower entry 1.
      {465, 3, 0}, {513, 3, 0}, {514, 3, 1}, {530, 3, 1},
      // Fifty pages: step 1, one pixel per entry, clamped at both ends.
      {465, 50, 0}, {468, 50, 0}, {469, 50, 1}, {500, 50, 32}, {516, 50, 48}, {530, 50, 48},
      // Eleven pages: step 6, half a step of dead zone at the top.
      {470, 11, 0}, {476, 11, 0}, {477, 11, 1}, {528, 11, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.y << " of " << c.count);
    EXPECT_EQ(EntryAtBarY(c.y, c.count), c.entry);
  }
  // The drag zone is the bar's inside, bounds excluded.
  EXPECT_TRUE(OnBar(761, 465));
  EXPECT_FALSE(OnBar(760, 500));
  EXPECT_FALSE(OnBar(770, 531));
  // The thumb runs from 462 (oldest) to 517 (newest shown).
  EXPECT_EQ(ThumbTop(0, 3), 462);
  EXPECT_EQ(ThumbTop(1, 3), 517);
  EXPECT_EQ(ThumbTop(24, 50), 462 + 55 * 24 / 48);
  EXPECT_EQ(ThumbTop(48, 50), 517);
}

}  // namespace
}  // namespace advrun::history_index
