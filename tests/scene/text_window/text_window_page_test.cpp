#include "scene/text_window/text_window_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

using ::testing::ElementsAre;

// Records what the page asks to rasterise, in UTF-8 for readable expectations.
class RecordingWriter : public GlyphCellWriter {
 public:
  bool WriteTextGlyph(int slot, std::string_view character) override {
    text.push_back(std::to_string(slot) + ":" + Cp932ToUtf8(character));
    return Cp932ToUtf8(character) == "①";  // stands in for the special-glyph bitmap
  }
  bool WriteNameGlyph(int cell, std::string_view character) override {
    name.push_back(std::to_string(cell) + ":" + Cp932ToUtf8(character));
    return false;
  }
  void ClearTextGlyphs() override { ++clears; }

  std::vector<std::string> text;
  std::vector<std::string> name;
  int clears = 0;
};

class TextPageTest : public ::testing::Test {
 protected:
  void SetPage(const char* l0, const char* l1, const char* l2) {
    page.Advance(-1);
    page.SetLine(0, Sjis(l0));
    page.SetLine(1, Sjis(l1));
    page.SetLine(2, Sjis(l2));
    writer.text.clear();
  }

  RecordingWriter writer;
  TextWindowPage page{&writer};
};

TEST_F(TextPageTest, SetLineAppliesTheThirtyCharacterRule) {
  std::string thirty;
  for (int i = 0; i < 30; ++i) thirty += Sjis("あ");
  EXPECT_EQ(page.SetLine(0, thirty), 0);
  EXPECT_EQ(page.LineLength(0), 30);
  EXPECT_EQ(page.Line(0), thirty);

  EXPECT_EQ(page.SetLine(1, thirty + Sjis("い")), 0);
  EXPECT_EQ(page.Line(1), Sjis("◆文字数制限オーバー◆"));
  EXPECT_EQ(page.LineLength(1), 11);

  // Half-width katakana count nothing, so they never push a line over the limit.
  EXPECT_EQ(page.SetLine(2, thirty + Sjis("ｱｲｳ")), 0);
  EXPECT_EQ(page.LineLength(2), 30);

  EXPECT_EQ(page.SetLine(-1, "x"), -1);
  EXPECT_EQ(page.SetLine(3, "x"), -1);
  EXPECT_EQ(page.Line(2), thirty + Sjis("ｱｲｳ"));
}

TEST_F(TextPageTest, TypesOneGlyphPerCallAndSkipsEmptyLine) {
  SetPage("あい", "", "う");
  std::vector<int> results;
  for (int i = 0; i < 5; ++i) results.push_back(page.Advance(0));
  EXPECT_THAT(results, ElementsAre(0, 0, 0, 1, 1));
  EXPECT_THAT(writer.text, ElementsAre("0:あ", "1:い", "2:う"));
  // Line 2 keeps its place below the empty line 1.
  EXPECT_EQ(page.SlotAt(0).x, 0);
  EXPECT_EQ(page.SlotAt(1).x, 24);
  EXPECT_EQ(page.SlotAt(2).x, 0);
  EXPECT_EQ(page.SlotAt(2).y, 64);
  EXPECT_EQ(page.SlotCount(), 3);
  EXPECT_EQ(page.CurrentLine(), -1);
  EXPECT_EQ(page.PauseCount(), 1);
  // The marker follows the last glyph typed: after "う" on line 2.
  EXPECT_EQ(page.MarkerX(), 40 + 24);
  EXPECT_EQ(page.MarkerY(), 444 + 64 + 10);
}

TEST_F(TextPageTest, ModeOneTypesTheWholePageAtOnce) {
  SetPage("一二三", "四五", "六");
  EXPECT_EQ(page.Advance(1), 1);
  EXPECT_EQ(page.SlotCount(), 6);
  EXPECT_EQ(page.Advance(1), 1);
  EXPECT_EQ(page.SlotCount(), 6);
}

TEST_F(TextPageTest, PauseMarkStopsTypingAndLeavesABlankCellUnderTheMarker) {
  SetPage("あ▽い", "う▽", "");
  EXPECT_EQ(page.Advance(1), 2);
  EXPECT_THAT(writer.text, ElementsAre("0:あ", "1:　"));
  EXPECT_EQ(page.CurrentLine(), 0);
  EXPECT_EQ(page.MarkerX(), 40 + 24);  // over the pause mark, not after it
  EXPECT_EQ(page.MarkerY(), 454);

  EXPECT_EQ(page.Advance(1), 2);  // continues on the same line, stops at the second mark
  EXPECT_THAT(writer.text, ElementsAre("0:あ", "1:　", "2:い", "3:う", "4:　"));
  EXPECT_EQ(page.SlotAt(3).y, 32);
  EXPECT_EQ(page.PauseCount(), 2);
  EXPECT_EQ(page.Advance(1), 1);
  EXPECT_EQ(page.PauseCount(), 3);
}

TEST_F(TextPageTest, HalfWidthCharactersAreSkippedWithoutGaps) {
  SetPage("aあ ｶい", "ｱｲう", "");
  EXPECT_EQ(page.Advance(1), 1);
  // The full-width character after the katakana of line 1 is typed too.
  EXPECT_THAT(writer.text, ElementsAre("0:あ", "1:い", "2:う"));
  EXPECT_EQ(page.SlotAt(1).x, 24);
  EXPECT_EQ(page.SlotAt(2).x, 0);
  EXPECT_EQ(page.SlotAt(2).y, 32);
}

TEST_F(TextPageTest, LineOfHalfWidthOnlyTypesNothing) {
  SetPage("abc", "", "");
  EXPECT_EQ(page.Advance(0), 1);
  EXPECT_TRUE(writer.text.empty());
}

TEST_F(TextPageTest, SpecialGlyphsSitEightPixelsHigher) {
  SetPage("あ①", "", "");
  page.Advance(1);
  EXPECT_EQ(page.SlotAt(0).y, 0);
  EXPECT_EQ(page.SlotAt(1).y, -8);
}

TEST_F(TextPageTest, ClearResetsCursorAndMarker) {
  page.SetWindowY(400);
  SetPage("あい", "う", "え");
  page.Advance(1);
  const int clearsBefore = writer.clears;
  page.Advance(-1);
  EXPECT_EQ(writer.clears, clearsBefore + 1);
  EXPECT_EQ(page.SlotCount(), 0);
  EXPECT_EQ(page.CurrentLine(), 0);
  EXPECT_EQ(page.PauseCount(), 0);
  EXPECT_EQ(page.Line(0), "");
  EXPECT_EQ(page.MarkerX(), 40);
  EXPECT_EQ(page.MarkerY(), 410);
  // An empty page is complete on the first call.
  EXPECT_EQ(page.Advance(0), 1);
}

TEST_F(TextPageTest, NamesUpToSevenCharactersAreShown) {
  struct Case {
    const char* name;
    const char* shown;
    int length;                      // by the line rule: half-width katakana count nothing
    std::vector<std::string> cells;  // what each name cell is given, in order
  } cases[] = {
      {"", "", 0, {}},
      {"七文字のなまえ",
       "七文字のなまえ",
       7,
       {"0:七", "1:文", "2:字", "3:の", "4:な", "5:ま", "6:え"}},
      {"八文字のお名前だ",
       "◆文字数オーバー",
       8,
       {"0:◆", "1:文", "2:字", "3:数", "4:オ", "5:ー", "6:バ", "7:ー"}},
      // The pause mark inside a name is drawn as a blank.
      {"ユ▽キ", "ユ▽キ", 3, {"0:ユ", "1:　", "2:キ"}},
      // Half-width katakana take no cell and do not push a name over seven characters.
      {"ｱﾕｷ", "ｱﾕｷ", 0, {}},
      {"ｱユ▽ｷキ", "ｱユ▽ｷキ", 3, {"0:ユ", "1:　", "2:キ"}},
      {"七文字のなまえｱｲｳｴｵ",
       "七文字のなまえｱｲｳｴｵ",
       7,
       {"0:七", "1:文", "2:字", "3:の", "4:な", "5:ま", "6:え"}},
      // Bytes below 0x80 count, as in a line.
      {"Yuki", "Yuki", 4, {"0:Y", "1:u", "2:k", "3:i"}},
  };
  for (const Case& c : cases) {
    writer.name.clear();
    page.SetName(Sjis(c.name));
    EXPECT_EQ(page.Name(), Sjis(c.shown)) << c.name;
    EXPECT_EQ(page.NameLength(), c.length) << c.name;
    EXPECT_EQ(page.NameLength(), CountWindowChars(page.Name())) << c.name;
    EXPECT_EQ(writer.name, c.cells) << c.name;
  }
}

TEST(CountWindowCharsTest, CountsLikeTheWindow) {
  EXPECT_EQ(CountWindowChars(""), 0);
  EXPECT_EQ(CountWindowChars(Sjis("あaｱ")), 2);
  EXPECT_EQ(CountWindowChars(std::string("\x80\x82", 2)), 1);  // lone lead byte at the end
}

}  // namespace
}  // namespace advrun
