// The text beside a slot's thumbnail.
#include <gtest/gtest.h>

#include "platform/core/text/encoding.h"
#include "screens/save_load/save_slot_label.h"

namespace advrun {
namespace {

std::tm Time(int year, int month, int day, int weekday, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_wday = weekday;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(SaveSlotLabel, DateWeekdayTimeBlankLineAndComment) {
  struct Case {
    std::tm time;
    std::string commentUtf8;
    std::string expectedUtf8;
  };
  const Case cases[] = {
      {Time(2008, 9, 29, 1, 11, 49, 36), "第一話\n星のブレンド",
       "2008/09/29(月)\n11:49:36\n\n第一話\n星のブレンド"},
      // An empty comment leaves the label ending in two line feeds.
      {Time(2026, 1, 4, 0, 0, 0, 5), "", "2026/01/04(日)\n00:00:05\n\n"},
      {Time(2010, 12, 31, 6, 23, 59, 59), "a", "2010/12/31(土)\n23:59:59\n\na"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(FormatSlotLabel(c.time, Sjis(c.commentUtf8))), c.expectedUtf8);
  }
}

TEST(SaveSlotLabel, ALongCommentIsCutOnACharacterBoundary) {
  // 62 bytes of a comment fit; a longer (foreign) one is cut at 255 bytes without splitting a
  // double-byte character.
  std::string longComment;
  for (int i = 0; i < 200; ++i) longComment += Sjis("あ");
  const std::string label = FormatSlotLabel(Time(2020, 5, 6, 3, 7, 8, 9), "x" + longComment);
  EXPECT_LE(label.size(), kSlotLabelMaxBytes);
  EXPECT_GE(label.size(), kSlotLabelMaxBytes - 1);
  // The label ends on a whole "あ" (2 bytes), never on a lead byte alone.
  const std::string a = Sjis("あ");
  EXPECT_EQ(label.substr(label.size() - 2), a);
}

}  // namespace
}  // namespace advrun
