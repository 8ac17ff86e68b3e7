#pragma once
// Code points for the glyph lookup: the one place where CP932 game text becomes Unicode.
#include <cstdint>
#include <string>
#include <string_view>

namespace advrun::font {

// Decodes UTF-8; an invalid sequence becomes U+FFFD and decoding goes on after its first byte.
std::u32string DecodeUtf8(std::string_view utf8);

// Decodes CP932 text (through the engine's converter).
std::u32string DecodeCp932(std::string_view cp932);

// The code point of one CP932 character code (a single byte, or lead byte x 256 + trail byte);
// 0 when the code is no character of CP932. Results are cached, as glyph code looks up the same
// few thousand characters again and again.
char32_t Cp932CodeToCodePoint(std::uint16_t code);

}  // namespace advrun::font
