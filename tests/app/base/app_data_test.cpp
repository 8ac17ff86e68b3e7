/*
 * These tests cover loading the app settings from a package. Each case writes one
 * CONFIG\APPDATA.TXT entry into a fresh temporary package, opens it, runs LoadAppData and compares
 * the title and the log prefix it produced. A separate test leaves the entry out and checks that
 * loading fails with exactly one log line.
 */
#include "app/base/app_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"
#include "storage/temp_dir.h"

namespace advrun {
namespace {

using testing::Bytes;
using testing::TempDir;

// One parsing case. `file` holds the raw entry bytes, and `title` and `prefix` are the fields
// expected after loading.
struct AppDataCase {
  const char* what;
  std::string file;
  std::string title;
  std::string prefix;
};

// Lets gtest label a failing parameter by its `what` text instead of dumping its bytes.
void PrintTo(const AppDataCase& c, std::ostream* os) { *os << c.what; }

class AppDataTest : public ::testing::TestWithParam<AppDataCase> {};

TEST_P(AppDataTest, ReadsTitleAndPrefix) {
  TempDir dir;
  const auto pkd = dir / "system.pkd";
  // The entry name uses a backslash, as package paths do.
  ASSERT_TRUE(WritePackage(pkd.string(), {{"CONFIG\\APPDATA.TXT", Bytes(GetParam().file)}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(pkd.string()));
  AppData data;
  EXPECT_TRUE(LoadAppData(pack, data)) << GetParam().what;
  EXPECT_EQ(data.appTitle, GetParam().title) << GetParam().what;
  EXPECT_EQ(data.logPrefix, GetParam().prefix) << GetParam().what;
}

// The value is the next token whatever it is. On "APP_TITLE\r\nDemo" the next token is the line
// end, so the title becomes "\n". The overlong cases stop at 99 and 103 bytes. In the last case,
// 98 't's leave one byte, which is too few for the two-byte "あ", so it is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Files, AppDataTest,
    ::testing::Values(
        AppDataCase{"both keys", "// settings\r\nAPP_TITLE Demo\r\nLOG_PREFIX demo_log\r\n",
                    "Demo", "demo_log"},
        AppDataCase{"only EOF", "EOF", "", ""},
        AppDataCase{"quotes stay part of the value", "APP_TITLE \"My Game\"\r\n", "\"My Game\"",
                    ""},
        AppDataCase{"value on the next line is the line end", "APP_TITLE\r\nDemo\r\n", "\n", ""},
        AppDataCase{"last occurrence wins", "LOG_PREFIX a\r\nLOG_PREFIX b\r\n", "", "b"},
        AppDataCase{"EOF ends the file early", "LOG_PREFIX a\r\nEOF\r\nLOG_PREFIX b\r\n", "", "a"},
        AppDataCase{"unknown words are skipped", "VERSION 3 APP_TITLE x\r\n", "x", ""},
        AppDataCase{"CP932 title is kept as bytes", Sjis("APP_TITLE デモ\r\n"), Sjis("デモ"), ""},
        AppDataCase{"overlong values are cut to their buffers",
                    "APP_TITLE " + std::string(150, 't') + " LOG_PREFIX " + std::string(150, 'p'),
                    std::string(99, 't'), std::string(103, 'p')},
        AppDataCase{"a cut never splits a double-byte character",
                    "APP_TITLE " + std::string(98, 't') + Sjis("あい"), std::string(98, 't'), ""}));

TEST(AppDataMissingTest, AbsentFileIsLoggedAndFails) {
  // The log is cleared first so that only the line from this load is counted.
  AppLog().Clear();
  TempDir dir;
  const auto pkd = dir / "system.pkd";
  ASSERT_TRUE(WritePackage(pkd.string(), {{"CONFIG\\OTHER.TXT", Bytes("x")}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(pkd.string()));
  AppData data;
  EXPECT_FALSE(LoadAppData(pack, data));
  ASSERT_EQ(AppLog().Lines().size(), 1u);
  EXPECT_EQ(AppLog().Lines()[0],
            Sjis("[ : 0] コンフィグファイル CONFIG\\APPDATA.TXT の読み込みに失敗しました\n"));
}

}  // namespace
}  // namespace advrun
