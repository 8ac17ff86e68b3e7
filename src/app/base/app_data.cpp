#include "app/base/app_data.h"

#include "app/base/log.h"
#include "app/base/text_reader.h"
#include "platform/core/text/encoding.h"

namespace advrun {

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
      out.appTitle = reader.ReadToken().substr(0, 99);
    } else if (token == "LOG_PREFIX") {
      out.logPrefix = reader.ReadToken().substr(0, 103);
    }
  }
  return true;
}

}  // namespace advrun
