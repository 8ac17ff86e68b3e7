#include "platform/core/text/encoding.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace advrun {
namespace {

// Converts with iconv; on an invalid or unconvertible sequence emits `replacement` and skips
// `skipBytes` input bytes (1, or 2 for a CP932 double-byte pair).
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement, bool fromCp932) {
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[1024];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof(buffer);
    size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (result != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: replace one character and go on.
    out.append(replacement);
    size_t skip = 1;
    if (fromCp932) {
      // A bad pair is replaced as one character, but only when its second byte could be a trail
      // byte; otherwise a line feed or quote after a stray lead byte would be swallowed.
      const unsigned char trail = srcLeft >= 2 ? static_cast<unsigned char>(src[1]) : 0;
      const bool trailLike = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
      if (IsSjisLeadByte(static_cast<unsigned char>(*src)) && trailLike) skip = 2;
    } else {
      // Skip one whole UTF-8 sequence.
      unsigned char c = static_cast<unsigned char>(*src);
      size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
      skip = len <= srcLeft ? len : srcLeft;
    }
    src += skip;
    srcLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, "?", false);
}

std::string Cp932ToUtf8(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", true);
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > bytes.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += len;
  }
  return true;
}

}  // namespace advrun
