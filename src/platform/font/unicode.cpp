/*
 * Turns UTF-8 and CP932 bytes into code points: CP932 text goes through the engine's converter to
 * UTF-8 and then through the same UTF-8 decoder, and single CP932 character codes are resolved one
 * at a time and kept in a process-wide cache guarded by a mutex.
 */
#include "platform/font/unicode.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/text/encoding.h"

namespace advrun::font {

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(utf8[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits give the length (0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4);
    // a continuation byte or anything from 0xF8 up gives 0 and so U+FFFD.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool valid = length != 0 && i + length <= utf8.size();
    char32_t cp = 0;
    if (valid) {
      cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
      for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
          valid = false;
          break;
        }
        // For example C3 A9: the lead keeps 0x03, then (0x03 << 6) | 0x29 gives U+00E9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
      }
    }
    // A bad or truncated sequence skips only its lead byte, so the bytes after it are tried again
    // as starts.
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

std::u32string DecodeCp932(std::string_view cp932) { return DecodeUtf8(Cp932ToUtf8(cp932)); }

char32_t Cp932CodeToCodePoint(std::uint16_t code) {
  static std::mutex mutex;
  static std::unordered_map<std::uint16_t, char32_t> cache;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The lock is dropped while converting, so two threads missing the same code may both compute
    // it; both store the same value.
    if (auto found = cache.find(code); found != cache.end()) return found->second;
  }
  char32_t cp = 0;
  if (code < 0x80) {
    cp = code;
  } else {
    std::string bytes;
    if (code > 0xFF) {
      bytes.push_back(static_cast<char>(code >> 8));
      bytes.push_back(static_cast<char>(code & 0xFF));
    } else {
      bytes.push_back(static_cast<char>(code));
    }
    std::u32string decoded = DecodeCp932(bytes);
    // Only a conversion to exactly one valid code point counts; anything else caches 0, so a
    // failing code is not converted again.
    if (decoded.size() == 1 && decoded[0] != 0xFFFD) cp = decoded[0];
  }
  std::lock_guard<std::mutex> lock(mutex);
  cache[code] = cp;
  return cp;
}

}  // namespace advrun::font
