/*
 * Provides the SAVEDATA helpers: a zero-filled record carrying the current version, and fixed text
 * fields. Text is written zero-filled and cut on a Shift-JIS character boundary, and read back up
 * to the first zero.
 */
#include "script/save_data.h"

#include <cstring>

#include "platform/core/text/encoding.h"

namespace advrun {

SAVEDATA MakeSaveData() {
  SAVEDATA data;
  std::memset(&data, 0, sizeof(data));
  data.version = kSaveDataVersion;
  return data;
}

std::size_t SjisPrefixLength(std::string_view text, std::size_t maxBytes) {
  std::size_t used = 0;
  while (used < text.size()) {
    const std::size_t width =
        IsSjisLeadByte(static_cast<unsigned char>(text[used])) && used + 1 < text.size() ? 2 : 1;
    if (used + width > maxBytes) break;
    used += width;
  }
  return used;
}

void StoreFixedText(char* field, std::size_t size, std::string_view text) {
  std::memset(field, 0, size);
  // Without this return, size - 1 would wrap around for an empty field.
  if (size == 0) return;
  const std::size_t length = SjisPrefixLength(text, size - 1);
  std::memcpy(field, text.data(), length);
}

std::string_view FixedText(const char* field, std::size_t size) {
  const void* end = std::memchr(field, 0, size);
  return std::string_view(field, end ? static_cast<const char*>(end) - field : size);
}

}  // namespace advrun
