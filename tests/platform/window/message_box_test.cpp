#include "platform/window/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

TEST(MessageBox, WithoutADisplayTheTextGoesToStderrInUtf8) {
  SetMessageBoxesToStderr(true);
  ::testing::internal::CaptureStderr();
  ShowMessageBox(Sjis("bg.pkd が見つかりません"), Sjis("題名"));
  ReportError("movie %s failed (%d)", "DATA\\1\\op.mpg", 3);
  ReportError("%s", std::string(3000, 'x').c_str());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("bg.pkd が見つかりません\n"), std::string::npos) << err;
  EXPECT_NE(err.find("movie DATA\\1\\op.mpg failed (3)\n"), std::string::npos);
  EXPECT_NE(err.find(std::string(1023, 'x') + "\n"), std::string::npos);  // cut at 1023 bytes
  EXPECT_EQ(err.find(std::string(1024, 'x')), std::string::npos);
}

// Headless, a box is one line of stderr that keeps both its caption and its text: a message whose
// words are all in the caption must not come out as an empty line.
TEST(MessageBox, WithoutADisplayCaptionAndTextShareOneLine) {
  struct Case {
    const char* text;     // UTF-8; passed as CP932
    const char* caption;  // UTF-8; passed as CP932
    const char* printed;  // the whole of stderr, UTF-8
  } cases[] = {
      {"bg.pkd not found. Initialize failed.", "", "bg.pkd not found. Initialize failed.\n"},
      {"", "セーブに失敗しました", "セーブに失敗しました\n"},
      {"bg.pkd が見つかりません", "題名", "題名: bg.pkd が見つかりません\n"},
      {"一行目\n\n二行目\n", "題名", "題名: 一行目 二行目\n"},
      {"末尾の改行\r\n", "", "末尾の改行\n"},
      {"", "", "\n"},
  };
  SetMessageBoxesToStderr(true);
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    ShowMessageBox(Sjis(c.text), Sjis(c.caption));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed)
        << "text \"" << c.text << "\", caption \"" << c.caption << "\"";
  }
}

}  // namespace
}  // namespace advrun
