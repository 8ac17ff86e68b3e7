#pragma once
// Text inside the engine is CP932 (Shift-JIS) bytes, as in the game's files. These conversions
// are used only at the edges: glyph lookup, file names on disk, stderr logging and the tools.
#include <string>
#include <string_view>

namespace advrun {

// UTF-8 -> CP932. Characters CP932 cannot hold become "?"; never fails.
std::string Utf8ToCp932(std::string_view utf8);

// CP932 -> UTF-8. Invalid byte sequences become U+FFFD; never fails.
std::string Cp932ToUtf8(std::string_view cp932);

// True when the bytes are valid UTF-8 (used to decide whether a text file needs converting).
bool IsValidUtf8(std::string_view bytes);

// For fixed Japanese texts written in the source as UTF-8: `static const std::string kText =
// Sjis("...");` converts once.
inline std::string Sjis(std::string_view utf8) { return Utf8ToCp932(utf8); }

// Shift-JIS lead byte test: 0x81-0x9F or 0xE0-0xFF.
constexpr bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || c >= 0xE0;
}

}  // namespace advrun
