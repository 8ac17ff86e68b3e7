#pragma once
// Character-wise access to Shift-JIS (CP932) text, with the game's own counting rules: the glyph
// label, the text window and the script commands all rely on these exact results, quirks included
// (see CountChars and GetNthChar on half-width katakana).
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

// Number of characters: a byte below 0x80 counts one; a lead byte (0x81-0x9F, 0xE0-0xFF) counts
// one and takes the next byte with it; 0x80 and 0xA0-0xDF (half-width katakana) count nothing.
int CountChars(std::string_view text);

// The n-th character (1-based) into `out` (1 or 2 bytes); returns its length, or -1 (and `out`
// emptied) when the text has fewer than n characters by CountChars or the character is not found.
// Unlike CountChars, half-width katakana count as one character each here.
int GetNthChar(std::string& out, std::string_view text, int n);

// Characters start .. start + count - 1 (1-based), joined; the count is cut to the end of the
// text (by CountChars) and the result to 1023 bytes.
std::string GetChars(std::string_view text, int start, int count);

// Cuts the text at every ",", keeping empty pieces; a text without a comma (also the empty one)
// gives one piece.
std::vector<std::string> Split(std::string_view text);

}  // namespace advrun
