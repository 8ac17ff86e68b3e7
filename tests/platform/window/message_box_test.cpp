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

}  // namespace
}  // namespace advrun
