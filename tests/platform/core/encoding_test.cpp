/*
 * Checks the UTF-8 and CP932 converters: round trips of Japanese and ASCII text, fixed byte
 * results, replacement of what cannot be converted, and UTF-8 validation.
 */
#include "platform/core/text/encoding.h"

#include <gtest/gtest.h>

namespace advrun {
namespace {

TEST(EncodingTest, JapaneseTextRoundTripsThroughCp932) {
  const char* texts[] = {"plain ASCII \\ ~", "こんにちは、世界。", "「表示」ー～…", "ｱｲｳｴｵ",
                         "①②③ ㈱ 髙﨑", "ＢＧＭ音量"};
  for (const char* text : texts) {
    const std::string cp932 = Utf8ToCp932(text);
    EXPECT_NE(cp932, "") << text;
    EXPECT_EQ(Cp932ToUtf8(cp932), text) << text;
  }
}

TEST(EncodingTest, KnownCp932Bytes) {
  EXPECT_EQ(Sjis("あ"), "\x82\xA0");
  EXPECT_EQ(Sjis("表"), "\x95\x5C");
  EXPECT_EQ(Sjis("ｱ"), "\xB1");
  EXPECT_EQ(Sjis("～"), "\x81\x60");
}

TEST(EncodingTest, UnconvertibleInputIsReplacedAndTheRestKept) {
  // A character with no CP932 form and an invalid UTF-8 byte each become one '?', keeping their
  // neighbours.
  EXPECT_EQ(Utf8ToCp932("a😀b"), "a?b");
  EXPECT_EQ(Utf8ToCp932("a\xFF" "b"), "a?b");
  // A stray lead byte before a line feed does not swallow the line feed.
  EXPECT_EQ(Cp932ToUtf8("a\x81\nb"), "a\xEF\xBF\xBD\nb");
  // A lead byte at the very end, with no trail byte, is replaced the same way.
  EXPECT_EQ(Cp932ToUtf8("end\x82"), "end\xEF\xBF\xBD");
  EXPECT_EQ(Cp932ToUtf8(""), "");
}

TEST(EncodingTest, ValidUtf8) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("abc"));
  EXPECT_TRUE(IsValidUtf8("日本語"));
  EXPECT_FALSE(IsValidUtf8("\x93\xFA\x96\x7B"));  // CP932
  EXPECT_FALSE(IsValidUtf8("\xE6\x97"));          // cut sequence
}

}  // namespace
}  // namespace advrun
