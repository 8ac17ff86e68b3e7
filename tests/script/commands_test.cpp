/*
 * Exercises the command table and the interpreter's scene, sound, movie, flow, choice and
 * clickable-block commands through ScriptFixture, whose recording ports (scene, sound, movie,
 * unlocks, host, window) collect each call a command makes. Each test loads a script, runs
 * interpreter steps, then checks the recorded calls, the state's wait kind, the save record and
 * the log. The parameterized suites pair one script line with the call, wait and log fragment it
 * must produce.
 */
#include <gtest/gtest.h>

#include "script/command_table.h"
#include "script_fixture.h"

namespace advrun::testing {
namespace {

// A full name matches even with arguments after it or a character before it. A bare or cut-short
// name, a longer unlisted name or different case gives -1.
TEST(CommandTable, EveryNameSelectsItselfAndPrefixesSelectNothing) {
  for (int i = 0; i < CommandCount(); ++i) {
    EXPECT_EQ(MatchCommand(CommandAt(i).name), i) << CommandAt(i).name;
  }
  const int text = MatchCommand("@text,");
  EXPECT_EQ(MatchCommand("@text,12,voice"), text);
  EXPECT_EQ(MatchCommand("x@text,1"), text);
  EXPECT_EQ(MatchCommand("@text"), -1);
  EXPECT_EQ(MatchCommand("@textwindow_f"), -1);
  EXPECT_EQ(MatchCommand("@se_loo"), -1);
  EXPECT_EQ(MatchCommand("@Wait"), -1);
  EXPECT_NE(MatchCommand("@text_clear"), text);
  EXPECT_NE(MatchCommand("@textwindow"), MatchCommand("@textwindow_fast"));
  // The table size is pinned, so adding or removing a command fails here.
  EXPECT_EQ(CommandCount(), 77);
}

// The unknown word is logged in parentheses and the step goes on to the next line, so $[1] still
// becomes 1.
TEST_F(ScriptFixture, UnknownWordIsReportedAndTheStepGoesOn) {
  Load("hello\n$[1] = 1");
  Run();
  EXPECT_EQ(CountLog("そのような命令はありません。(hello)"), 1);
  EXPECT_EQ(local(1), 1);
}

// The scene, sound and movie commands: what each asks of its subsystem, how the story waits and
// what it logs.
struct SceneCase {
  const char* script;
  // Searched among the scene, sound, movie and unlock recorders together.
  const char* call;  // "" when no call is expected
  // The expected scriptWait after one step.
  int wait;
  // A log fragment that must appear, or "" to skip the check.
  const char* logged;
};

class SceneCommandTest : public ScriptFixture, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneCommandTest, ParsesAndCalls) {
  // cg01 is the only listed picture, so loading cg01.png marks CG 0 seen. The two missing names
  // drive the load-failure paths.
  unlocks.cgList = {"cg01"};
  sound.missing = {"none.wav"};
  scene.missing = {"CHR\\none.png"};
  Load(GetParam().script);
  Run();
  std::vector<std::string> calls = scene.Calls();
  calls.insert(calls.end(), sound.Calls().begin(), sound.Calls().end());
  calls.insert(calls.end(), movie.Calls().begin(), movie.Calls().end());
  calls.insert(calls.end(), unlocks.Calls().begin(), unlocks.Calls().end());
  if (*GetParam().call) {
    EXPECT_NE(std::find(calls.begin(), calls.end(), GetParam().call), calls.end())
        << ::testing::PrintToString(calls);
  } else {
    // With no expected call, only the scene recorder must stay empty.
    EXPECT_TRUE(scene.Calls().empty()) << ::testing::PrintToString(scene.Calls());
  }
  EXPECT_EQ(state().scriptWait, GetParam().wait);
  // sceneBusy must track the scene wait exactly, so cases that do not wait also prove it stays
  // clear.
  EXPECT_EQ(state().sceneBusy, GetParam().wait == kWaitScene);
  if (*GetParam().logged) {
    EXPECT_TRUE(Logged(GetParam().logged)) << ::testing::PrintToString(Log());
  }
}

// These are macros, not constants, so they can join adjacent string literals, as in the @bg_scroll
// up case.
#define ARG_ERROR "コマンド引数に問題があります。"
#define NUMBER_ERROR "数値が異常です"

// Worked mappings: @bg_change 1 swaps at once while 30 starts a timed change that waits. Character
// letters are indexes for load, slide and move (A=0, C=2) but masks for turn and fade (A=1, B=2,
// C=4), so AC gives 5 and ABC gives 7. A negative @chr_change time is logged and clamped to 0, yet
// the change still runs. fNadd movie names set flag N-1 (f3add gives 2). op.mpg opens under DATA\1
// by default. A missing sound file is still passed to LoadSoundEffect.
INSTANTIATE_TEST_SUITE_P(
    Commands, SceneCommandTest,
    ::testing::Values(
        SceneCase{"@bg_load cg01.png", "MarkCgSeen(0)", kWaitNone,
                  "@bg_load. channel1 : cg01.png (DISK 0ms/VRAM 0ms)"},
        SceneCase{"@bg_change 1", "SwapBackground()", kWaitNone, ""},
        SceneCase{"@bg_change 30", "StartBackgroundChange(30)", kWaitScene, ""},
        SceneCase{"@bg_scroll left,800", "StartBackgroundScroll(2,800)", kWaitScene, ""},
        SceneCase{"@bg_scroll up", "", kWaitNone,
                  "(SCP\\test.scp.SCP)0行目 : error : '@bg_scroll up' :　" ARG_ERROR},
        SceneCase{"@bg_scroll sideways,10", "", kWaitNone, ARG_ERROR},
        SceneCase{"@bg_wipe3 500", "StartBackgroundWipe(500)", kWaitScene, ""},
        SceneCase{"@bg_raster 1,2,300,4", "StartRaster(0,1,2,300,4)", kWaitScene, ""},
        SceneCase{"@all_raster 1,2,300,4", "StartRaster(2,1,2,300,4)", kWaitScene, ""},
        SceneCase{"@chr_raster 1,2,3", "", kWaitNone, ARG_ERROR},
        SceneCase{"@chr_load A,girl.png", "LoadCharacter(0,CHR\\girl.png)", kWaitNone,
                  "@chr_load. no(0) channel(1) : girl.png (DISK 0ms/VRAM 0ms)"},
        SceneCase{"@chr_load C,none.png", "LoadCharacter(2,CHR\\none.png)", kWaitNone,
                  "@chr_load failed. no(2) channel(1) : none.png"},
        SceneCase{"@chr_load D,girl.png", "", kWaitNone, ARG_ERROR},
        SceneCase{"@chr_change A,-5", "StartCharacterChange(1,0)", kWaitScene, NUMBER_ERROR},
        SceneCase{"@chr_slide_in B,left,2,4", "StartCharacterSlideIn(1,2,2,4)", kWaitScene, ""},
        SceneCase{"@chr_slide_in B,left,5,4", "", kWaitNone, NUMBER_ERROR},
        SceneCase{"@chr_slide_out C,top,0", "", kWaitNone, NUMBER_ERROR},
        SceneCase{"@chr_turn AC,10", "StartCharacterTurn(5,10)", kWaitScene, ""},
        SceneCase{"@chr_move B,3,4", "StartCharacterMove(1,3,4)", kWaitScene, ""},
        SceneCase{"@chr_move B,7,4", "", kWaitNone, NUMBER_ERROR},
        SceneCase{"@chr_setpos A,2", "SetCharacterPosition(0,2)", kWaitNone, ""},
        SceneCase{"@chr_hide C", "SetCharacterVisible(2,0)", kWaitNone, ""},
        SceneCase{"@chr_fade_out ABC,200", "StartCharacterFade(7,200,0)", kWaitScene, ""},
        SceneCase{"@chr_swap_screen 3", "", kWaitNone, "(0-2)の間です。"},
        SceneCase{"@chr_swap_screen B", "SwapCharacterBuffers(1)", kWaitNone, ""},
        SceneCase{"@chr_shadow A,off", "SetCharacterShadow(0,0)", kWaitNone, ""},
        SceneCase{"@shadow on", "", kWaitNone, ""},
        SceneCase{"@anime_set 1,2", "", kWaitNone,
                  "@anim_set failed : [引数エラー] : @anime_set 1,2 "},
        SceneCase{"@anime_set 3,4,100", "AnimeSet(3,4,100)", kWaitNone,
                  "@anime_set : No[3]Pat[4]Wait[100]"},
        SceneCase{"@anime_load 1,walk.png", "AnimeLoad(1,CHR\\walk.png)", kWaitNone,
                  "@anime_load. ANIME_NO(1) [CHR(1) BUFFER(1)] : walk.png"},
        SceneCase{"@effect_quake ver,300", "StartShake(0,300)", kWaitScene, ""},
        SceneCase{"@effect_quake 300", "", kWaitNone, ARG_ERROR},
        SceneCase{"@effect_page_out 400", "StartScreenEffect(7,400)", kWaitScene, ""},
        SceneCase{"@se_load 1,door.wav", "LoadSoundEffect(1,door.wav)", kWaitNone, ""},
        SceneCase{"@se_load 1,none.wav", "LoadSoundEffect(1,none.wav)", kWaitNone, ""},
        SceneCase{"@se_load 8,door.wav", "", kWaitNone, NUMBER_ERROR},
        SceneCase{"@se_play 4", "PlaySoundEffect(4,0)", kWaitNone, ""},
        SceneCase{"@se_volume 2,50", "SetSoundEffectLevel(2,50)", kWaitNone, ""},
        SceneCase{"@se_fade_out 2,1", "FadeOutSoundEffect(2,1,0)", kWaitNone, ""},
        SceneCase{"@bgm_play theme.ogg", "PlayMusic(theme.ogg)", kWaitNone, ""},
        SceneCase{"@bgm_stop 2", "StopMusic(2,0)", kWaitNone, ""},
        SceneCase{"@movie_load f3add.mpg", "SetMovieFlag(2)", kWaitNone,
                  "f3add.mpg[2] のムービーをオープンしました。"},
        SceneCase{"@movie_load op.mpg", "Open(DATA\\1\\op.mpg)", kWaitNone, ""}));

// Kind 0 is the white fade-in. While it is active SceneBlocks holds the interpreter even with
// scriptWait cleared by hand, so $[1] stays 0 until Advance(100) ends the 100 ms effect.
TEST_F(ScriptFixture, FadeInEffectHoldsTheInterpreter) {
  Load("@effect_white_in 100\n$[1] = 1");
  Run();
  EXPECT_TRUE(scene.IsScreenEffectActive());
  EXPECT_EQ(state().screenEffectKind, 0);
  state().scriptWait = kWaitNone;  // even a step run early holds still under the fade-in
  Run();
  EXPECT_EQ(local(1), 0);
  scene.Advance(100);
  EXPECT_FALSE(engine.SceneBlocks());
  Run();
  EXPECT_EQ(local(1), 1);
}

// Under ctrlSkip the fade-out and the music stop get a final argument of 1, and each playing flag
// is already clear after the step that issued the command.
TEST_F(ScriptFixture, SoundStateFollowsTheCommandsAndSkippingStopsAtOnce) {
  Load("@se_load 3,rain.wav @se_loop 3 @wait 1 @se_fade_out 3,2 @bgm_play a.ogg @bgm_stop 2");
  Run(2);
  EXPECT_TRUE(state().sePlaying[3]);
  EXPECT_TRUE(state().seLooping[3]);
  state().ctrlSkip = true;
  Run();
  EXPECT_TRUE(sound.HasCall("FadeOutSoundEffect(3,2,1)"));
  EXPECT_FALSE(state().sePlaying[3]);
  EXPECT_TRUE(state().bgmPlaying);
  Run();
  EXPECT_TRUE(sound.HasCall("StopMusic(2,1)"));
  EXPECT_FALSE(state().bgmPlaying);
}

// With low-quality movies the file comes from DATA\2 instead of DATA\1. f9add sets flag index 8,
// and the save record keeps the name without its extension. Each of the three commands takes its
// own step.
TEST_F(ScriptFixture, MovieCommandsUseTheChosenQualityAndRememberTheName) {
  system.highQualityMovies = false;
  Load("@movie_load f9add.mpg @movie_play @movie_stop");
  Run();
  EXPECT_TRUE(unlocks.movieFlag[8]);
  EXPECT_TRUE(movie.HasCall("Open(DATA\\2\\f9add.mpg)"));
  EXPECT_EQ(FixedText(engine.SaveData().movieName), "f9add");
  Run();
  EXPECT_TRUE(movie.IsPlaying());
  Run();
  EXPECT_FALSE(movie.IsOpen());
}

// A sync with no scroll running does not wait. Once the 100 ms scroll runs, the second sync waits
// on the scene until Advance(100) ends it. A bare "@bg_scroll up" would be an argument error, so
// the time is needed.
TEST_F(ScriptFixture, BackgroundSyncWaitsOnlyForARunningScroll) {
  Load("@bg_sync @bg_scroll up,100 @bg_sync");
  Run();
  EXPECT_EQ(state().scriptWait, kWaitNone);
  EXPECT_FALSE(engine.ScrollSyncBlocks());
  Run();
  EXPECT_TRUE(engine.ScrollSyncBlocks());
  Run();
  EXPECT_EQ(state().scriptWait, kWaitScene);
  EXPECT_TRUE(scene.HasCall("SyncBackgroundScroll()"));
  scene.Advance(100);
  EXPECT_FALSE(engine.ScrollSyncBlocks());
}

// ---- Flow commands ----

TEST_F(ScriptFixture, WaitSetsTheTimerAndEndsTheStep) {
  // The @bg_load after the wait belongs to a later step, so no scene call is recorded yet.
  Load("@wait 500 @bg_load a.png");
  Run();
  EXPECT_TRUE(state().waitActive);
  EXPECT_EQ(state().waitDuration, 500);
  EXPECT_EQ(state().waitElapsed, 0);
  EXPECT_TRUE(scene.Calls().empty());
}

class OmoideFlagTest : public ScriptFixture, public ::testing::WithParamInterface<int> {};

// 0 and 21 sit just outside the range. Valid numbers save the unlock data once and log the flag;
// others log the range error and save nothing.
TEST_P(OmoideFlagTest, AcceptsOneToTwenty) {
  Load("@OMOIDE_FLAG_SET " + std::to_string(GetParam()));
  Run();
  const bool valid = GetParam() >= 1 && GetParam() <= 20;
  EXPECT_EQ(unlocks.saves, valid ? 1 : 0);
  EXPECT_EQ(Logged("思い出フラグ[" + std::to_string(GetParam()) + "]を設定しました。"), valid);
  EXPECT_EQ(Logged("@OMOIDE_FLAG_SET に指定できる数値(1-20)ではありません。 -> " +
                   std::to_string(GetParam())),
            !valid);
}

INSTANTIATE_TEST_SUITE_P(Range, OmoideFlagTest, ::testing::Values(0, 1, 20, 21));

struct IfCase {
  // Whether cg01 is marked seen before the run.
  bool seen;
  const char* script;
  // $[1] after two steps.
  int expected1;
  const char* logged;
};

class PictureConditionTest : public ScriptFixture, public ::testing::WithParamInterface<IfCase> {};

// A listed picture runs the block only when seen. A name missing from the list logs and runs the
// block. An #if with no #endif logs and skips to the end.
TEST_P(PictureConditionTest, RunsTheBlockOnlyForSeenPictures) {
  unlocks.cgList = {"cg01"};
  unlocks.cgSeen[0] = GetParam().seen;
  Load(GetParam().script);
  Run(2);
  EXPECT_EQ(local(1), GetParam().expected1);
  if (*GetParam().logged) {
    EXPECT_TRUE(Logged(GetParam().logged));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureConditionTest,
    ::testing::Values(IfCase{true, "#if cg01\n$[1] = 1\n#endif", 1, ""},
                      IfCase{false, "#if cg01\n$[1] = 1\n#endif\n$[2] = 1", 0, ""},
                      IfCase{false, "#if bg99\n$[1] = 1\n#endif", 1,
                             "フラグのないファイル名です。 : bg99"},
                      IfCase{false, "#if cg01\n$[1] = 1", 0, "#ifに対応する#endifがありません。"}));

// At EOF a gallery-started script logs a forced return, calls ReturnToGallery(9,1) and resets the
// origin to GM_TITLE.
TEST_F(ScriptFixture, EndOfAGalleryScriptReturnsToTheGallery) {
  state().scriptOrigin = GM_OMOIDEMODE;
  Load("$[1] = 1");
  Run(2);
  EXPECT_TRUE(Logged("スクリプトのEOFを検知しました。強制的に復帰します。"));
  EXPECT_TRUE(host.HasCall("ReturnToGallery(9,1)"));
  EXPECT_EQ(state().scriptOrigin, GM_TITLE);
  Run();  // with no return mode left, the end of the script does nothing further
  EXPECT_EQ(host.Calls().size(), 1u);
}

// The read line recorded is 2, the line of @QUIT_TO_OP, before the return to title.
TEST_F(ScriptFixture, QuitToOpeningRecordsTheLineAndReturnsToTitle) {
  Load("$[1] = 1\n@QUIT_TO_OP");
  Run(2);
  EXPECT_EQ(engine.Reads().GetReadLine("SCP\\test.scp"), 2);
  EXPECT_TRUE(host.HasCall("ReturnToTitle()"));
}

// Each Run covers one step. @rollback_off updates both the live state and the save record. Later
// steps enter ending mode, log quiz mode for @exit, return to the gallery with (8,0) for #cg_quit,
// and end at @keywait with a page-end wait and the wait marker shown.
TEST_F(ScriptFixture, SimpleFlowCommands) {
  Load("@rollback_off $[1] = 1 @rollback_on @ending_start @exit #endif #cg_quit @keywait");
  Run();
  EXPECT_FALSE(state().rollbackEnabled);
  EXPECT_EQ(engine.SaveData().rollbackEnabled, 0);
  Run();
  EXPECT_TRUE(state().rollbackEnabled);
  EXPECT_TRUE(state().endingMode);
  Run();
  EXPECT_TRUE(Logged("Starting QUIZ MODE"));
  Run();
  EXPECT_TRUE(host.HasCall("ReturnToGallery(8,0)"));
  Run();
  EXPECT_EQ(state().scriptWait, kWaitPageEnd);
  EXPECT_EQ(state().typeResult, 1);
  EXPECT_TRUE(window.HasCall("ShowWaitMarker(1)"));
}

// The line with no comma is dropped, leaving two choices whose targets keep or lack the * as
// written. skipAtChoices keeps skip mode while auto mode is cleared. The read line saved is 6, the
// closing brace.
TEST_F(ScriptFixture, SelectParsesChoicesAndRecordsTheLine) {
  state().skipMode = true;
  state().autoMode = true;
  system.skipAtChoices = true;
  Load("@select\n{\n右へ,*right\nno_comma\n左へ,left_path\n}\n");
  Run();
  const ChoiceData& choice = state().choice;
  EXPECT_EQ(state().scriptWait, kWaitSelect);
  EXPECT_EQ(choice.choiceCount, 2);
  EXPECT_EQ(choice.choiceText[0], Sjis("右へ"));
  EXPECT_EQ(choice.choiceTarget[1], "left_path");
  EXPECT_TRUE(state().skipMode);
  EXPECT_FALSE(state().autoMode);
  EXPECT_EQ(engine.Reads().GetReadLine("SCP\\test.scp"), 6);
}

// "防御,*guard" has no value, so it is dropped with one argument error. That leaves two choices, and
// "*run" becomes the second. The 5 s limit is stored as 5000 ms with its target in slot 4.
TEST_F(ScriptFixture, BattleSelectParsesLinesAndTheTimeLimit) {
  Load("@battle_select {\n攻撃,*attack,10\n防御,*guard\n逃走,*run,0\n},5,*timeout\n");
  Run();
  const ChoiceData& choice = state().choice;
  EXPECT_EQ(state().scriptWait, kWaitBattleSelect);
  EXPECT_EQ(choice.choiceCount, 2);
  EXPECT_EQ(choice.choiceTarget[1], "*run");
  EXPECT_EQ(choice.choiceValue[0], 10);
  EXPECT_EQ(choice.battleLimit, 5000);
  EXPECT_EQ(choice.choiceTarget[4], "*timeout");
  EXPECT_TRUE(sound.HasCall("StartCountdownSound()"));
  EXPECT_EQ(CountLog(ARG_ERROR), 1);
}

// Each missing brace is logged by command name, and the story is left with no wait.
TEST_F(ScriptFixture, ChoiceBlocksWithoutBracesAreReported) {
  Load("@select x");
  Run();
  EXPECT_TRUE(Logged("not found { in @select"));
  Load("@select { a,b");
  Run();
  EXPECT_TRUE(Logged("not found } in @select"));
  Load("@battle_select { a,b,1");
  Run();
  EXPECT_TRUE(Logged("not found } in @battle_select"));
  EXPECT_EQ(state().scriptWait, kWaitNone);
}

// Taking the target clears the select wait and jumps to b:, so $[1] is skipped and $[2] is set.
TEST_F(ScriptFixture, TakingAChoiceTargetJumpsToTheLabel) {
  Load("@select { a,*b }\n$[1] = 1\nb:\n$[2] = 2");
  Run();
  engine.TakeChoiceTarget(state().choice.choiceTarget[0]);
  EXPECT_EQ(state().scriptWait, kWaitNone);
  Run();
  EXPECT_EQ(local(1), 0);
  EXPECT_EQ(local(2), 2);
}

// Outside a clickable scope "]" is an unknown word. Inside it, each "]" waits on the clickable
// screen and moves region 1's next entry: to 1 after entry 0, then to the 5 stored in entry 1.
TEST_F(ScriptFixture, ClickableBlockEndMovesToTheNextEntry) {
  Load("]");
  Run();
  EXPECT_TRUE(Logged("そのような命令はありません。(])"));  // outside a block "]" is no command
  Load("] ]");
  state().clickableScope = true;
  engine.Clickable().region = 1;
  engine.Clickable().entries[1][0].value = 0;
  engine.Clickable().entries[1][1] = {5, 1, {}};
  Run();
  EXPECT_EQ(state().scriptWait, kWaitClickable);
  EXPECT_EQ(engine.Clickable().next[1], 1);
  Run();
  EXPECT_EQ(engine.Clickable().next[1], 5);
}

}  // namespace
}  // namespace advrun::testing
