/*
 * Character counting, indexing, slicing and comma splitting over Shift-JIS bytes; GetChars calls
 * GetNthChar once per character, and GetNthChar rescans the text from its start each time, with
 * both first bounding the request by CountChars.
 */
#include "graphics/sjis_text.h"

#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

constexpr size_t kMaxCharsBytes = 1023;

bool IsHalfWidthKatakana(unsigned char c) { return c >= 0xA0 && c <= 0xDF; }

}  // namespace

int CountChars(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    // Bytes of 0x80 and above that are not lead bytes, half-width katakana among them, fall
    // through both tests and add nothing.
    if (c < 0x80) {
      ++count;
    } else if (IsSjisLeadByte(c)) {
      ++count;
      ++i;  // the trail byte
    }
  }
  return count;
}

int GetNthChar(std::string& out, std::string_view text, int n) {
  out.clear();
  if (CountChars(text) < n) return -1;
  int index = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    if (c < 0x80 || IsHalfWidthKatakana(c)) {
      length = 1;
    } else if (IsSjisLeadByte(c)) {
      // A lead byte at the very end has no trail byte; it stands alone.
      length = i + 1 < text.size() ? 2 : 1;
    } else {
      continue;  // 0x80 is no character
    }
    if (++index == n) {
      out.assign(text.substr(i, length));
      return static_cast<int>(length);
    }
    i += length - 1;
  }
  return -1;
}

std::string GetChars(std::string_view text, int start, int count) {
  int total = CountChars(text);
  // Cuts the count at the last character: with 5 characters, start 4 and count 5, 4 + 5 > 6 gives
  // count 2, so characters 4 and 5; a start past the end leaves a count of 0 or less and an empty
  // result.
  if (start + count > total + 1) count = total + 1 - start;
  std::string result;
  std::string one;
  for (int k = 0; k < count; ++k) {
    // Positions GetNthChar does not find, a start of 0 or below included, are skipped rather than
    // ending the loop.
    if (GetNthChar(one, text, start + k) < 0) continue;
    if (result.size() + one.size() > kMaxCharsBytes) break;
    result += one;
  }
  return result;
}

std::vector<std::string> Split(std::string_view text) {
  std::vector<std::string> pieces;
  size_t begin = 0;
  while (true) {
    size_t comma = text.find(',', begin);
    if (comma == std::string_view::npos) {
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, comma - begin));
    begin = comma + 1;
  }
}

}  // namespace advrun
