/*
 * Cuts a CP932 game file name down to the part after its last backslash, stepping over each lead
 * byte's trail byte so it is never read as a separator.
 */
#include "sound/game_file_name.h"

#include "platform/core/text/encoding.h"

namespace advrun {

std::string FileNamePart(std::string_view gameName) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < gameName.size(); ++i) {
    const auto c = static_cast<unsigned char>(gameName[i]);
    if (IsSjisLeadByte(c) && i + 1 < gameName.size()) {
      ++i;
    } else if (c == '\\') {
      start = i + 1;
    }
  }
  return std::string(gameName.substr(start));
}

}  // namespace advrun
