#pragma once
// The text beside a slot's thumbnail: the save's date with its weekday, the time, an empty line
// and the save comment of the file, for example "2008/09/29(月)\n11:49:36\n\n<comment>". CP932.
#include <ctime>
#include <string>
#include <string_view>

namespace advrun {

// The longest label in bytes; a longer one is cut on a character boundary.
inline constexpr std::size_t kSlotLabelMaxBytes = 255;

// `local` is the file's modification time in local time; `comment` the record's CP932 comment.
std::string FormatSlotLabel(const std::tm& local, std::string_view comment);

}  // namespace advrun
