#include "screens/save_load/save_slot_label.h"

#include <array>
#include <cstdio>

#include "platform/core/text/encoding.h"
#include "script/save_data.h"

namespace advrun {
namespace {

// Weekday names by tm_wday, 0 = Sunday.
const std::array<std::string, 7>& WeekdayNames() {
  static const std::array<std::string, 7> names = {Sjis("日"), Sjis("月"), Sjis("火"), Sjis("水"),
                                                   Sjis("木"), Sjis("金"), Sjis("土")};
  return names;
}

}  // namespace

std::string FormatSlotLabel(const std::tm& local, std::string_view comment) {
  const int weekday = local.tm_wday >= 0 && local.tm_wday < 7 ? local.tm_wday : 0;
  // The year is written as "20" and two digits, as the game has always shown it.
  char head[64];
  std::snprintf(head, sizeof(head), "20%02d/%02d/%02d(%s)\n%02d:%02d:%02d\n\n",
                ((local.tm_year - 100) % 100 + 100) % 100, local.tm_mon + 1, local.tm_mday,
                WeekdayNames()[static_cast<std::size_t>(weekday)].c_str(), local.tm_hour,
                local.tm_min, local.tm_sec);
  std::string label = head;
  label += comment;
  label.resize(SjisPrefixLength(label, kSlotLabelMaxBytes));
  return label;
}

}  // namespace advrun
