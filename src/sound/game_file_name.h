#pragma once
// Helpers for the game's backslash file names (CP932).
#include <string>
#include <string_view>

namespace advrun {

// The part after the last backslash. A CP932 lead byte takes its trail byte with it, so a
// character whose second byte is 0x5C (such as "ソ") is not mistaken for a separator.
std::string FileNamePart(std::string_view gameName);

}  // namespace advrun
