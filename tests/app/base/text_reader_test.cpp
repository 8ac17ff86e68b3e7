#include "app/base/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "storage/pack_file.h"
#include "storage/pack_writer.h"
#include "storage/temp_dir.h"

namespace advrun {
namespace {

using testing::Bytes;
using testing::TempDir;

const std::string NL = "\n";

// What a caller of ReadToken receives before the first "EOF".
std::vector<std::string> CallerTokens(std::string_view source) {
  CTextReader reader;
  EXPECT_TRUE(reader.OpenBytes("test.scp", source));
  std::vector<std::string> seen;
  for (int guard = 0; guard < 10000; ++guard) {
    std::string token = reader.ReadToken();
    if (token == "EOF") break;
    seen.push_back(token);
  }
  return seen;
}

struct TokenCase {
  const char* what;
  std::string source;
  std::vector<std::string> expected;
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.what; }

class TokeniserTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokeniserTest, GivesTheCallerTheseTokens) {
  EXPECT_EQ(CallerTokens(GetParam().source), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TokeniserTest,
    ::testing::Values(
        // Each line ends with two "\n" (its line end and the closing one of the hidden marker);
        // after the last token comes the spare empty entry once.
        TokenCase{"two lines", "a\r\nb\r\n", {"a", NL, NL, "b", NL, NL, ""}},
        TokenCase{"last line without a break", "a\r\nb", {"a", NL, NL, "b", NL, NL, ""}},
        TokenCase{"blanks collapse", "  @bg_load \t  room.png\r\n",
                  {"@bg_load", "room.png", NL, NL, ""}},
        TokenCase{"trailing blank gives an empty token, and again on the next blank line",
                  "a \r\n\r\nb\r\n", {"a", "", NL, NL, "", NL, NL, "b", NL, NL, ""}},
        TokenCase{"a stored byte clears the trailing-blank effect", "a \r\nb\r\n\r\nc",
                  {"a", "", NL, NL, "b", NL, NL, "c", NL, NL, ""}},
        // A tab ends a word but is no trailing blank: the line gives no line end at all.
        TokenCase{"trailing tab", "a\t\r\nb\r\n", {"a", "b", NL, NL, ""}},
        TokenCase{"blank and comment-only lines add nothing", "a\r\n\r\n// note\r\nb",
                  {"a", NL, NL, "b", NL, NL, ""}},
        TokenCase{"a blank before a comment counts as trailing", "a\r\n  // note\r\nb",
                  {"a", NL, NL, "", NL, NL, "b", NL, NL, ""}},
        TokenCase{"comment ends the word at the line end", "a// note\r\nb",
                  {"a", NL, NL, "b", NL, NL, ""}},
        TokenCase{"quotes keep spaces and themselves", "@text,\"a  b\" x\r\n",
                  {"@text,\"a  b\"", "x", NL, NL, ""}},
        TokenCase{"tab inside quotes is dropped", "\"a\tb\"\r\n", {"\"ab\"", NL, NL, ""}},
        TokenCase{"// inside quotes is text", "\"http://x\"//c\r\n", {"\"http://x\"", NL, NL, ""}},
        TokenCase{"line break inside quotes joins the lines", "\"a\r\nb\" c\r\n",
                  {"\"ab\"", "c", NL, NL, ""}},
        TokenCase{"quote in the middle of a word", "name=\"x y\"z w\r\n",
                  {"name=\"x y\"z", "w", NL, NL, ""}},
        // Only CR LF is a line end; the game's files always have it (pkdtool converts).
        TokenCase{"lone LF and CR are ordinary bytes", "a\nb\rc\r\n", {"a\nb\rc", NL, NL, ""}},
        TokenCase{"Shift-JIS with a backslash trail byte passes through",
                  "\x95\x5C\x8E\xA6 \x83\x65\r\n", {"\x95\x5C\x8E\xA6", "\x83\x65", NL, NL, ""}},
        TokenCase{"a source EOF word looks like the end", "a EOF b\r\n", {"a"}},
        // The reader appends CR LF to every file, so a trailing blank on a last line that has its
        // own break shows up twice.
        TokenCase{"only blanks", "   \r\n", {"", NL, NL, "", NL, NL, ""}}));

TEST(TextReaderTest, RawTokensCarryTheLineMarkers) {
  CTextReader reader;
  ASSERT_TRUE(reader.OpenBytes("t", "a\r\n\r\nb"));
  const std::vector<std::string> expected = {"a", NL, "@LINE", NL, "2",  NL, "b",
                                             NL,  "@LINE", NL,  "4", NL, ""};
  EXPECT_EQ(reader.Tokens(), expected);
  EXPECT_EQ(reader.TokenCount(), 12);
}

TEST(TextReaderTest, LineNumbersFollowTheMarkers) {
  CTextReader reader;
  ASSERT_TRUE(reader.OpenBytes("t", "a\r\nb\r\n"));
  EXPECT_EQ(reader.GetLineNumber(), 0);
  EXPECT_EQ(reader.ReadToken(), "a");
  EXPECT_EQ(reader.GetLineNumber(), 0);
  EXPECT_EQ(reader.ReadToken(), NL);
  EXPECT_EQ(reader.ReadToken(), NL);
  EXPECT_EQ(reader.ReadToken(), "b");
  EXPECT_EQ(reader.GetLineNumber(), 2);
  EXPECT_EQ(reader.ReadToken(), NL);
  EXPECT_EQ(reader.ReadToken(), NL);
  EXPECT_EQ(reader.GetLineNumber(), 3);
  EXPECT_EQ(reader.ReadToken(), "");
  EXPECT_EQ(reader.ReadToken(), "EOF");
  EXPECT_EQ(reader.ReadToken(), "EOF");

  // The marker names the next physical line; blank lines still count.
  ASSERT_TRUE(reader.OpenBytes("t", "a\r\n\r\n\r\nb\r\nc"));
  while (reader.ReadToken() != "b") {
  }
  EXPECT_EQ(reader.GetLineNumber(), 2);
  reader.ReadToken();
  reader.ReadToken();
  EXPECT_EQ(reader.GetLineNumber(), 5);
}

TEST(TextReaderTest, SourceLineWordIsTakenAsAMarker) {
  CTextReader reader;
  ASSERT_TRUE(reader.OpenBytes("t", "@LINE 77 x\r\ny"));
  // "@LINE" reads the number, then hands out the next token as the marker's closing one.
  EXPECT_EQ(reader.ReadToken(), "x");
  EXPECT_EQ(reader.GetLineNumber(), 77);
  // Runs of source markers stay bounded and end in EOF.
  std::string many;
  for (int i = 0; i < 5000; ++i) many += "@LINE ";
  ASSERT_TRUE(reader.OpenBytes("t", many));
  int reads = 0;
  while (reader.ReadToken() != "EOF" && reads < 10000) ++reads;
  EXPECT_LT(reads, 10000);
}

TEST(TextReaderTest, OverlongTokenIsCutAt4095Bytes) {
  EXPECT_EQ(CallerTokens(std::string(5000, 'x') + " y")[0], std::string(4095, 'x'));
}

TEST(TextReaderTest, SeekClampsAboveAndNegativePositionsReadEof) {
  CTextReader reader;
  ASSERT_TRUE(reader.OpenBytes("t", "a b c"));
  reader.Seek(2);
  EXPECT_EQ(reader.ReadToken(), "c");
  reader.Seek(1000);
  EXPECT_EQ(reader.Position(), reader.TokenCount());
  EXPECT_EQ(reader.ReadToken(), "");
  EXPECT_EQ(reader.ReadToken(), "EOF");
  reader.Seek(-3);
  EXPECT_EQ(reader.ReadToken(), "EOF");
  reader.Seek(0);
  EXPECT_EQ(reader.ReadToken(), "a");
}

class FindLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tokens: 0 START: 1 if( 2 [block 3 ] 4 MIDDLE: 5 x[1] 6 ] 7 END: ...
    ASSERT_TRUE(reader.OpenBytes("t", "START: if( [block ] MIDDLE: x[1] ] END:"));
  }
  int IndexOf(const std::string& token) {
    const auto& tokens = reader.Tokens();
    return static_cast<int>(std::find(tokens.begin(), tokens.end(), token) - tokens.begin());
  }
  CTextReader reader;
};

TEST_F(FindLabelTest, ForwardPassLandsAfterTheLabelAndNotesClosingBrackets) {
  EXPECT_EQ(reader.FindLabel("*MIDDLE", false), 0);
  EXPECT_EQ(reader.Position(), IndexOf("MIDDLE:") + 1);
  EXPECT_EQ(reader.ReadToken(), "x[1]");

  reader.Seek(0);
  EXPECT_EQ(reader.FindLabel("*MIDDLE", true), 1);  // "]" crossed on the way
  reader.Seek(IndexOf("MIDDLE:"));
  EXPECT_EQ(reader.FindLabel("*MIDDLE", true), 0);  // the current token itself, nothing crossed
  EXPECT_EQ(reader.FindLabel("*END", true), 1);
}

TEST_F(FindLabelTest, BackwardPassOnlyWhenNotAheadAndNotesOpeningBracketsAfterTheFirstChar) {
  reader.Seek(IndexOf("END:"));
  EXPECT_EQ(reader.FindLabel("*MIDDLE", true), 1);  // "x[1]" has "[" at position 1
  EXPECT_EQ(reader.Position(), IndexOf("MIDDLE:") + 1);

  reader.Seek(IndexOf("]"));
  // "[block" has its "[" at position 0: not a boundary going back.
  EXPECT_EQ(reader.FindLabel("*START", true), 0);
  EXPECT_EQ(reader.Position(), 1);

  reader.Seek(IndexOf("END:"));
  EXPECT_EQ(reader.FindLabel("*START", false), 0);
  EXPECT_EQ(reader.Position(), 1);
}

TEST_F(FindLabelTest, MissingLabelLeavesThePositionAlone) {
  reader.Seek(3);
  EXPECT_EQ(reader.FindLabel("*NOWHERE", true), -1);
  EXPECT_EQ(reader.FindLabel("NOWHERE", true), -1);  // the sigil is always dropped
  EXPECT_EQ(reader.FindLabel("", true), -1);
  EXPECT_EQ(reader.Position(), 3);
}

TEST(TextReaderTest, OpensEntriesOfThePackageAndEmptiesOnEveryFailure) {
  TempDir dir;
  const auto pkd = dir / "system.pkd";
  ASSERT_TRUE(WritePackage(pkd.string(), {{"SCP\\start.scp", Bytes("go here")},
                                          {"SCP\\empty.scp", {}}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(pkd.string()));
  CTextReader reader(&pack);

  ASSERT_TRUE(reader.Open("scp\\START.SCP"));
  EXPECT_EQ(reader.GetFileName(), "scp\\START.SCP");
  EXPECT_EQ(reader.ReadToken(), "go");

  for (const char* name : {"SCP\\missing.scp", "SCP\\empty.scp", ""}) {
    ASSERT_TRUE(reader.Open("SCP\\start.scp"));
    EXPECT_FALSE(reader.Open(name)) << name;
    EXPECT_EQ(reader.TokenCount(), -1) << name;
    EXPECT_EQ(reader.ReadToken(), "EOF") << name;
    EXPECT_EQ(reader.FindLabel("*go", false), -1);
  }
  EXPECT_FALSE(reader.OpenBytes("t", ""));
  EXPECT_EQ(reader.ReadToken(), "EOF");

  CTextReader unattached;
  EXPECT_FALSE(unattached.Open("SCP\\start.scp"));
}

}  // namespace
}  // namespace advrun
