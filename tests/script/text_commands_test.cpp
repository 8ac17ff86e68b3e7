/*
 * Runs single interpreter steps through the text commands and checks what they leave behind. This
 * covers the page parsed into the script state, the speaker table built by @def_text, the save
 * comment, and the save record and history snapshot taken at each page. It also covers the
 * text-window switches and their wait states. Each test loads a script through ScriptFixture, runs
 * steps, and inspects the recording window, sound and host ports. The last test replays a saved
 * record through a second engine opened from a package, because a restore reopens the script by
 * name.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "../storage/temp_dir.h"
#include "script_fixture.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun::testing {
namespace {

// Each row holds a number, a name, a colour in four hex digits and whether the name window shows;
// the next test shows that On counts as on.
constexpr const char* kSpeakers =
    "@def_text {\n"
    "3 ミカ FF0F On\n"
    "0 地の文 FFFF off\n"
    "}\n";

TEST_F(ScriptFixture, TextShowsThePageOfTheNamedSpeaker) {
  Load(std::string(kSpeakers) + "@text,3\n{\nこんにちは。\n「元気？」\n}\n");
  Run();
  EXPECT_EQ(state().scriptWait, kWaitTyping);
  EXPECT_EQ(state().textCount, 1);
  EXPECT_EQ(state().textNoWait, 0);
  EXPECT_EQ(window.name, Sjis("ミカ"));
  EXPECT_EQ(window.color, 0xFF0F);
  EXPECT_TRUE(window.nameWindow);
  EXPECT_EQ(window.lines[0], Sjis("こんにちは。"));
  EXPECT_EQ(window.lines[1], Sjis("「元気？」"));
  EXPECT_EQ(state().page.nameNumber, 3);
  EXPECT_TRUE(state().page.complete);
  // The page sets its typing speed from entry 5 of kTextSpeedTable.
  EXPECT_EQ(state().textSpeed, kTextSpeedTable[5]);
  // 9 is the line of the page's closing brace, counted from one.
  EXPECT_EQ(engine.Reads().GetReadLine("SCP\\test.scp"), 9);
  // The history entry carries the page's text.
  ASSERT_EQ(engine.History().Count(), 1);
  const HistoryText& text = engine.History().Text(0);
  EXPECT_EQ(FixedText(text.name), Sjis("ミカ"));
  EXPECT_EQ(text.nameWindow, 1);
  EXPECT_EQ(FixedText(text.lines[1]), Sjis("「元気？」"));
}

struct PageCase {
  const char* script;
  int wait;  // scriptWait after the step
  int nameNumber;
  int lines;
  // Text that must appear exactly once in the log; an empty string means the log is not checked.
  const char* logged;
};

class TextPageTest : public ScriptFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(TextPageTest, ParsesThePage) {
  Load(GetParam().script);
  Run();
  EXPECT_EQ(state().scriptWait, GetParam().wait);
  EXPECT_EQ(state().page.nameNumber, GetParam().nameNumber);
  EXPECT_EQ(static_cast<int>(state().page.lines.size()), GetParam().lines);
  if (*GetParam().logged) {
    EXPECT_EQ(CountLog(GetParam().logged), 1) << ::testing::PrintToString(Log());
  }
}

// A speaker number of 200 or -1 is logged and falls back to 0 while the page still shows. Tokens
// between the number and { are skipped. A missing { ends the step with no page. A quoted line
// keeps its space.
INSTANTIATE_TEST_SUITE_P(
    Pages, TextPageTest,
    ::testing::Values(
        PageCase{"@text,200\n{\nあ\n}", kWaitTyping, 0, 1,
                 "@text: errror SCP\\test.scp(0行): キャラ名番号が(0-127)の範囲にありません"},
        PageCase{"@text,-1 { あ }", kWaitTyping, 0, 1, "キャラ名番号が(0-127)"},
        PageCase{"@text,1\n{\n一\n二\n三\n四\n}", kWaitTyping, 1, 3,
                 "テキストが3行以上設定されています。"},
        PageCase{"@text,2 x y { あ }", kWaitTyping, 2, 1, ""},
        PageCase{"@text,2 あ", kWaitNone, 2, 0, "not found { in @text"},
        // The spare empty token before the end of the script counts as a third line.
        PageCase{"@text,2 { あ い", kWaitNone, 2, 3, "nor found } in @text"},
        PageCase{"@text,2 {\n\"a b\"\n}", kWaitTyping, 2, 1, ""}));

TEST_F(ScriptFixture, EveryLineAfterTheThirdLogsAndIsDropped) {
  Load("@text,1\n{\n一\n二\n三\n四\n五\n}");
  Run();
  // Each line past the third logs once, so lines four and five give two reports, and the third
  // line stays 三.
  EXPECT_EQ(CountLog("3行以上"), 2);
  EXPECT_EQ(window.lines[2], Sjis("三"));
}

TEST_F(ScriptFixture, NoWaitPageEndIsRemembered) {
  // A ,nowait after the closing brace sets textNoWait, but the step still enters the typing wait.
  Load("@text,0 { あ },nowait");
  Run();
  EXPECT_EQ(state().textNoWait, 1);
  EXPECT_EQ(state().scriptWait, kWaitTyping);
}

TEST_F(ScriptFixture, VoiceNamesAreTakenFromTheCommandToken) {
  // Voice names are the comma fields after the speaker number; the empty field between a and b is
  // skipped.
  Load("@text,0,a,,b { あ }");
  Run();
  EXPECT_TRUE(sound.HasCall("QueueVoices(a,b)"));
  sound.ClearCalls();
  Load("@text,0 { あ }");
  Run();
  EXPECT_TRUE(sound.HasCall("QueueVoices()"));  // a page without voice silences the last one
}

TEST_F(ScriptFixture, DefTextResetsTheTableAndWritesEntryZeroForBadNumbers) {
  // Entry 5 gets a name first, so the test can show that @def_text clears entries it does not
  // name.
  state().charNameTable[5] = DefaultCharName();
  std::strcpy(state().charNameTable[5].name, "old");
  // 200 is out of range and is written into entry 0. The 21-letter name is cut to 17 bytes. 12345
  // keeps its low four hex digits, 0x2345. no turns the name window off.
  Load("@def_text {\n200 X 0F0F ON\n1 ABCDEFGHIJKLMNOPQRSTU 12345 no\n}\n$[1] = 1");
  Run();
  EXPECT_EQ(local(1), 1);  // @def_text continues the step
  EXPECT_EQ(FixedText(state().charNameTable[5].name), "");
  EXPECT_EQ(FixedText(state().charNameTable[0].name), "X");
  EXPECT_EQ(state().charNameTable[0].color, 0x0F0F);
  EXPECT_EQ(state().charNameTable[0].nameWindow, 1);
  EXPECT_EQ(FixedText(state().charNameTable[1].name), "ABCDEFGHIJKLMNOPQ");  // 17 bytes
  EXPECT_EQ(state().charNameTable[1].color, 0x2345);
  EXPECT_EQ(state().charNameTable[1].nameWindow, 0);
  // Entry 2 is not named, so it keeps the reset colour 0xFFFF.
  EXPECT_EQ(state().charNameTable[2].color, 0xFFFF);
  // The whole table is copied byte for byte into the save record's charNames.
  EXPECT_EQ(std::memcmp(engine.SaveData().charNames, state().charNameTable.data(),
                        sizeof(engine.SaveData().charNames)),
            0);
  EXPECT_TRUE(Logged("@def_text: errror"));
}

TEST_F(ScriptFixture, DefTextWithoutBlockEndsTheStep) {
  Load("@def_text\n$[1] = 1");
  Run();
  EXPECT_TRUE(Logged("not found { in @def_text"));
  // The step ends at @def_text, so $[1] = 1 never runs.
  EXPECT_EQ(local(1), 0);
}

struct CommentCase {
  const char* argument;  // UTF-8
  const char* expected;  // UTF-8
};

class SetCommentTest : public ScriptFixture, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(SetCommentTest, StoresTheComment) {
  Load(std::string("@SET_COMMENT ") + GetParam().argument);
  Run();
  EXPECT_EQ(Cp932ToUtf8(FixedText(engine.SaveData().saveComment)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Comments, SetCommentTest,
    ::testing::Values(
        CommentCase{"第一章\\\\出会い", "第一章\n\n出会い"}, CommentCase{"a\\b", "a\nb"},
        // 表 is 0x95 0x5C in Shift-JIS: its second byte is not a backslash to replace.
        CommentCase{"表", "表"},
        // 31 double-byte characters fill exactly 62 bytes.
        CommentCase{"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま",
                    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま"},
        // One byte more: the character that would end at byte 63 is left out whole.
        CommentCase{"xあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほま",
                    "xあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"},
        CommentCase{"0123456789012345678901234567890123456789012345678901234567890123",
                    "01234567890123456789012345678901234567890123456789012345678901"}));

TEST_F(ScriptFixture, PageRefreshesTheSaveRecordAndPointsBackAtItsCommand) {
  Load(
      "@bg_load room.png\n@bgm_play theme.ogg\n@se_load 2,door.wav\n@se_loop 2\n"
      "@chr_setpos B,3\n@chr_show B\n@rollback_off\n@text,0\n{\nあ\n}");
  // Five steps reach the page, where the save record is refreshed from the state the earlier
  // commands set.
  for (int i = 0; i < 5; ++i) Run();
  const SAVEDATA& data = engine.SaveData();
  EXPECT_EQ(FixedText(data.scriptName), "SCP\\test.scp");
  EXPECT_EQ(FixedText(data.bgNames[1]), "room.png");
  EXPECT_EQ(FixedText(data.bgmName), "theme.ogg");
  EXPECT_EQ(data.bgmPlaying, 1);
  EXPECT_EQ(FixedText(data.seNames[2]), "door.wav");
  EXPECT_EQ(data.sePlaying[2], 1);
  EXPECT_EQ(data.seLooping[2], 1);
  // Character B is slot 1, and B,3 stores position 3 there.
  EXPECT_EQ(data.chrPosition[1], 3);
  EXPECT_EQ(data.chrVisible[1], 1);
  EXPECT_EQ(data.rollbackEnabled, 0);
  // Restoring the read position reads the text command again.
  engine.SeekScript(data.readPosition);
  EXPECT_EQ(engine.NextToken(), "@text,0");
  // The snapshot in the history equals the record.
  ASSERT_EQ(engine.History().Count(), 1);
  EXPECT_EQ(std::memcmp(&engine.History().Snapshot(0), &data, sizeof(SAVEDATA)), 0);
}

TEST_F(ScriptFixture, TextWindowSwitches) {
  Load(
      "@textwindow_fast hide @textwindow_fast show @textwindow_fx1 hide @textwindow_fx2 show "
      "@textwindow hide @textwindow show @textwindow other @charname_window show @text_clear "
      "@text_cls");
  Run();
  // Each Run handles one window command, because each of these commands ends the step.
  EXPECT_TRUE(state().windowHiddenByScript);
  EXPECT_EQ(window.alpha, 0);
  Run();
  EXPECT_FALSE(state().windowHiddenByScript);
  EXPECT_EQ(window.alpha, 255);
  // Showing the window fast also discards pending clicks through the host.
  EXPECT_TRUE(host.HasCall("ClearPendingClicks()"));
  Run();
  EXPECT_EQ(state().scriptWait, kWaitWindowFxHide);
  EXPECT_TRUE(window.HasCall("StartWindowEffect(0)"));
  engine.RunScript();  // the wait state is left for the story frame: run from it directly
  EXPECT_EQ(state().scriptWait, kWaitWindowFxShow);
  EXPECT_TRUE(window.HasCall("StartWindowEffect(3)"));
  Run();
  EXPECT_EQ(state().scriptWait, kWaitWindowHide);
  // @textwindow hide starts its fade from alpha 255; show, below, starts from 0.
  EXPECT_EQ(state().textWindowAlpha, 255.0f);
  // savedWait is set by hand to check that both show and the unknown argument other reset it to 0.
  state().savedWait = 3;
  Run();
  EXPECT_EQ(state().scriptWait, kWaitWindowShow);
  EXPECT_EQ(state().textWindowAlpha, 0.0f);
  EXPECT_EQ(state().savedWait, 0);
  state().savedWait = 3;
  Run();
  EXPECT_EQ(state().scriptWait, kWaitNone);
  EXPECT_EQ(state().savedWait, 0);
  Run();
  EXPECT_TRUE(window.nameWindow);
  window.ClearCalls();
  Run();
  // @text_clear advances the window with -1, blanks all three lines, then advances with 1.
  EXPECT_EQ(window.Calls(), (std::vector<std::string>{"Advance(-1)", "SetLine(0,)", "SetLine(1,)",
                                                      "SetLine(2,)", "Advance(1)"}));
  Run();
  EXPECT_FALSE(window.nameWindow);
}

}  // namespace
}  // namespace advrun::testing

namespace advrun::testing {
namespace {

TEST_F(ScriptFixture, RestoringARecordReplaysItsPage) {
  // A restore reopens the stored script by name, so it must come from a package.
  TempDir dir;
  const std::string script = GameText(
      "@def_text {\n1 灯 FFC0 on\n}\n$[1] = 5\n@se_load 2,rain.wav\n@se_loop 2\n"
      "@text,1\n{\n一ページ目\n}\n$[1] = 9\n@text,0\n{\n二ページ目\n}\n");
  ASSERT_TRUE(
      WritePackage((dir / "system.pkd").string(),
                   {{"SCP\\story.scp", std::vector<std::uint8_t>(script.begin(), script.end())}}));
  CPackFile package;
  ASSERT_TRUE(package.Open((dir / "system.pkd").string()));
  // The second engine shares the fixture's recording ports, so window shows what this engine
  // draws.
  ScriptEngine restored(&package, Ports());
  ASSERT_TRUE(restored.StartScript("story"));
  // Three steps reach the first page; its save record becomes the snapshot.
  for (int i = 0; i < 3; ++i) {
    restored.State().scriptWait = kWaitNone;
    restored.RunScript();
  }
  ASSERT_EQ(window.lines[0], Sjis("一ページ目"));
  const SAVEDATA snapshot = restored.SaveData();
  for (int i = 0; i < 2; ++i) {
    restored.State().scriptWait = kWaitNone;
    restored.RunScript();
  }
  ASSERT_EQ(window.lines[0], Sjis("二ページ目"));
  ASSERT_EQ(restored.SaveData().localVar[1], 9);

  // The speaker table is wiped, so a correct name after the restore shows that the table was
  // rebuilt from the record.
  restored.State().charNameTable.fill(DefaultCharName());
  ASSERT_TRUE(restored.RestoreFromRecord(snapshot));
  // The restore empties the history and brings back the snapshot's variable and looping sound.
  EXPECT_EQ(restored.History().Count(), 0);
  EXPECT_EQ(restored.SaveData().localVar[1], 5);
  EXPECT_TRUE(restored.State().seLooping[2]);
  EXPECT_EQ(restored.State().seNames[2], "rain.wav");
  // One step from the restored read position shows the first page again and pushes it as a fresh
  // history entry.
  restored.RunScript();
  EXPECT_EQ(window.lines[0], Sjis("一ページ目"));
  EXPECT_EQ(window.name, Sjis("灯"));
  EXPECT_EQ(restored.History().Count(), 1);
}

}  // namespace
}  // namespace advrun::testing
