#include "app/base/app_data.h"

#include "app/base/log.h"
#include "app/base/text_reader.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

// Longer values do not fit the game's buffers; they are cut there, but never between the two
// bytes of a Shift-JIS character, which would leave a broken character at the end of the title.
std::string CutToBuffer(const std::string& value, size_t maxBytes) {
  size_t end = 0;
  while (end < value.size()) {
    const size_t width =
        IsSjisLeadByte(static_cast<unsigned char>(value[end])) && end + 1 < value.size() ? 2 : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  return value.substr(0, end);
}

}  // namespace

bool LoadAppData(const CPackFile& systemPackage, AppData& out) {
  CTextReader reader(&systemPackage);
  if (!reader.Open("CONFIG\\APPDATA.TXT")) {
    static const std::string kFailed =
        Sjis("コンフィグファイル CONFIG\\APPDATA.TXT の読み込みに失敗しました");
    LogLine(kLogError, kFailed);
    return false;
  }
  for (;;) {
    std::string token = reader.ReadToken();
    if (token == "EOF") break;
    if (token == "APP_TITLE") {
      out.appTitle = CutToBuffer(reader.ReadToken(), 99);
    } else if (token == "LOG_PREFIX") {
      out.logPrefix = CutToBuffer(reader.ReadToken(), 103);
    }
  }
  return true;
}

}  // namespace advrun
