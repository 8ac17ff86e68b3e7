#include "graphics/sjis_text.h"

#include <gtest/gtest.h>

#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

// Half-width katakana "ｱ" and "ｲ" are single bytes 0xB1 and 0xB2 in CP932.
const std::string kKanaA = "\xB1";
const std::string kKanaI = "\xB2";

TEST(SjisTextTest, CountChars) {
  struct Case {
    std::string text;
    int count;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {Sjis("あいう"), 3},
      {"a" + Sjis("漢") + "b", 3},
      {kKanaA + kKanaI, 0},  // half-width katakana count nothing
      {"a" + kKanaA + "b", 2},
      {"\x80", 0},
      {"\x82", 1},  // a lead byte at the end still counts
  };
  for (const auto& c : cases) EXPECT_EQ(CountChars(c.text), c.count) << c.text;
}

TEST(SjisTextTest, GetNthChar) {
  std::string text = "a" + kKanaA + Sjis("あ") + "b";  // CountChars 3, but four characters
  struct Case {
    int n;
    int result;
    std::string out;
  } cases[] = {
      {1, 1, "a"},        {2, 1, kKanaA},  // counted here, unlike CountChars
      {3, 2, Sjis("あ")}, {4, -1, ""},     // beyond CountChars: the last character is out of reach
      {0, -1, ""},
  };
  for (const auto& c : cases) {
    std::string out = "junk";
    EXPECT_EQ(GetNthChar(out, text, c.n), c.result) << c.n;
    EXPECT_EQ(out, c.out) << c.n;
  }
}

TEST(SjisTextTest, GetChars) {
  std::string text = Sjis("あいうえお");
  EXPECT_EQ(GetChars(text, 2, 2), Sjis("いう"));
  EXPECT_EQ(GetChars(text, 4, 5), Sjis("えお"));  // count cut at the end
  EXPECT_EQ(GetChars(text, 1, 1), Sjis("あ"));
  EXPECT_EQ(GetChars(text, 6, 1), "");
  EXPECT_EQ(GetChars("abc", 1, 3), "abc");
  // The result never exceeds 1023 bytes.
  std::string longText(2000, 'x');
  EXPECT_EQ(GetChars(longText, 1, 2000).size(), 1023u);
}

TEST(SjisTextTest, Split) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", {""}},          {"abc", {"abc"}},
      {"a,b", {"a", "b"}}, {"a,,b,", {"a", "", "b", ""}},
      {",", {"", ""}},     {Sjis("表示,非表示"), {Sjis("表示"), Sjis("非表示")}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.pieces) << c.text;
}

}  // namespace
}  // namespace advrun
