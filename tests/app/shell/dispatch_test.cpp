/*
 * Drives CADV::Dispatch one frame at a time through ShellFixture and checks what each frame does.
 * It covers the not-ready idle and the ordered initialisation that starts the opening. It also
 * covers the update then draw of the screen registered for GameMode with the confirm dialog last,
 * per-frame steps, click filtering, game cursor switching, Alt+Enter and StartScript. Screens and
 * hooks write to a shared journal, so order is compared as a list of strings. A last test checks
 * that device hooks run on every create and release, and that shutdown steps run in reverse.
 */
#include <gtest/gtest.h>

#include "app/cadv.h"
#include "app/shell/shell_fixture.h"

namespace advrun::testing {
namespace {

class DispatchTest : public ::testing::Test {
 protected:
  // Each test gets its own empty working folder, named from the random seed and the test name so
  // runs do not share one. TearDown restores the previous folder first, so the removal never
  // deletes the folder the process is in.
  void SetUp() override {
    // data.dat is read from the current folder at initialisation: give it an empty one.
    dir_ = std::filesystem::temp_directory_path() /
           ("advrun-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(cwd_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, cwd_;
  ShellFixture f;
  std::vector<std::string> journal;
};

// Before InitializeResources, Dispatch returns -1 and leaves GameMode at GM_NONE. A pressed button
// is not turned into a click, even with the window active.
TEST_F(DispatchTest, NotReadyIdlesAndDropsClicks) {
  f.adv.frame.windowActive = true;
  f.source.Button(0, true);
  EXPECT_EQ(f.Frame(), -1);
  EXPECT_FALSE(f.adv.frame.leftClick);
  EXPECT_EQ(f.adv.frame.GameMode, GM_NONE);
}

TEST_F(DispatchTest, InitialisationRunsTheStepsInOrderAndStartsTheOpening) {
  std::vector<InitStep> order = {InitStep::kGalleryLists, InitStep::kSharedSprites,
                                 InitStep::kReadTextRecord, InitStep::kOpeningMovie,
                                 InitStep::kSystemTextures};
  for (InitStep step : order) {
    // Each step records its enum value and whether Ready() already holds when it runs. The
    // expected journal fixes the order the steps run in and shows Ready() already true for the
    // last two.
    f.adv.AddInitStep(step, [this, step](render::Renderer&) {
      journal.push_back(std::to_string(static_cast<int>(step)) +
                        (f.adv.Ready() ? " ready" : " not ready"));
    });
  }
  f.MakeReady();
  EXPECT_EQ(journal, (std::vector<std::string>{"0 not ready", "2 not ready", "14 not ready",
                                               "16 ready", "17 ready"}));
  EXPECT_EQ(f.adv.frame.GameMode, GM_OPENING);
  EXPECT_EQ(f.cursor.GetCursor(), HeadlessCursorControl::kGameCursor);
  EXPECT_EQ(f.adv.Device(), f.renderer.get());
}

TEST_F(DispatchTest, RunsUpdateThenDrawOfTheModeWithFrameFields) {
  RecordingScreen story("story", journal), title("title", journal), dialog("dialog", journal);
  f.adv.SetScreen(GM_STORY, &story);
  f.adv.SetScreen(GM_TITLE, &title);
  f.adv.SetConfirmDialog(&dialog);
  f.MakeReady();
  f.adv.frame.windowActive = true;
  f.adv.frame.GameMode = GM_STORY;
  // frameTime must be taken after the update phase. The clock moves on by 5 inside Update, and
  // frameTime is expected to be the time seen there plus 5, with prevFrameTime copied from it by
  // the end of the frame.
  std::uint32_t timeAtUpdate = 0;
  story.onUpdate = [&] {
    timeAtUpdate = f.clock.NowMs();
    f.clock.Advance(5);  // the frame time is taken after the update phase
    EXPECT_TRUE(f.adv.frame.leftClick);
  };
  story.onDraw = [&] { EXPECT_TRUE(f.adv.frame.leftClick); };
  f.source.Button(0, true);
  EXPECT_EQ(f.Frame(33), 0);
  EXPECT_EQ(f.adv.frame.elapsedMs, 33u);
  EXPECT_EQ(f.adv.frame.frameTime, timeAtUpdate + 5);
  EXPECT_EQ(f.adv.frame.prevFrameTime, f.adv.frame.frameTime);
  EXPECT_FALSE(f.adv.frame.leftClick);  // visible to both phases of exactly one frame
  EXPECT_EQ(journal, (std::vector<std::string>{"story.Update", "story.Draw"}));

  // A mode switch in the update phase: the draw phase runs the new mode; an open dialog runs last
  // and a quit request made before it is dropped.
  journal.clear();
  bool quitCalled = false;
  f.adv.SetDisplayQuit([&] { quitCalled = true; });
  story.onUpdate = [&] {
    f.adv.frame.GameMode = GM_TITLE;
    f.adv.frame.quitRequested = true;
    f.adv.frame.confirmOpen = true;
  };
  story.onDraw = nullptr;
  // Expected order: the old mode's Update, then the new mode's Draw, then the dialog's Update and
  // Draw because confirmOpen was set. The quit flag set before the dialog ran never reaches the
  // display's quit callback.
  f.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"story.Update", "title.Draw", "dialog.Update",
                                               "dialog.Draw"}));
  EXPECT_FALSE(quitCalled);

  journal.clear();
  // A quit request made in the dialog's own update does reach the SetDisplayQuit callback within
  // the same frame.
  dialog.onUpdate = [&] { f.adv.frame.quitRequested = true; };
  f.Frame();
  EXPECT_TRUE(quitCalled);
}

TEST_F(DispatchTest, UnlistedModesRunNothing) {
  RecordingScreen screen("s", journal);
  // Mode 7 has its screen removed. Modes 7, 13, -1 and 99 must still return 0 without calling any
  // screen, so the journal stays empty.
  for (int mode = 0; mode < CADV::kModeCount; ++mode) f.adv.SetScreen(mode, &screen);
  f.adv.SetScreen(7, nullptr);
  f.MakeReady();
  for (int mode : {7, 13, -1, 99}) {
    f.adv.frame.GameMode = mode;
    EXPECT_EQ(f.Frame(), 0);
  }
  EXPECT_TRUE(journal.empty());
}

TEST_F(DispatchTest, FrameStepsFollowEveryReadyFrameWhateverTheMode) {
  std::vector<std::uint32_t> advanced;
  // Frame steps receive the elapsed milliseconds. They are skipped while not ready, then run once
  // per frame for listed and unlisted modes alike, giving four entries of 16.
  f.adv.AddFrameStep([&](std::uint32_t elapsedMs) { advanced.push_back(elapsedMs); });
  EXPECT_EQ(f.Frame(10), -1);  // not ready: nothing runs yet
  f.MakeReady();
  for (int mode : {static_cast<int>(GM_STORY), static_cast<int>(GM_TITLE), 7, 99}) {
    f.adv.frame.GameMode = mode;
    f.Frame(16);
  }
  EXPECT_EQ(advanced, (std::vector<std::uint32_t>{16, 16, 16, 16}));
}

TEST_F(DispatchTest, ClicksWhileInactiveAreNeverSeen) {
  RecordingScreen story("story", journal);
  f.adv.SetScreen(GM_OPENING, &story);
  f.MakeReady();
  bool sawClick = false;
  // sawClick collects any click the update sees over three frames: one inactive frame with both
  // buttons down, then two active frames with them still held. Buttons pressed while inactive must
  // never become clicks after focus returns.
  story.onUpdate = [&] { sawClick |= f.adv.frame.leftClick || f.adv.frame.rightClick; };
  f.adv.frame.windowActive = false;
  f.source.Button(0, true);
  f.source.Button(1, true);
  f.Frame();
  f.adv.frame.windowActive = true;  // focus comes back with the buttons still down
  f.Frame();
  f.Frame();
  EXPECT_FALSE(sawClick);
}

TEST_F(DispatchTest, GameCursorIsReleasedOnceOutsideAndSetOnceBack) {
  f.MakeReady();
  const int setsAfterInit = f.cursor.SetCount();
  struct Step {
    PointerPosition pointer;
    CursorHandle expected;
    int sets;  // cursor changes so far, after initialisation
  };
  // By these rows, the pointer is inside for x from 0 to 799 and y from 0 to 599: (800,300) and
  // (-1,10) are outside, and (799,599) is inside. The sets field counts only transitions, so
  // staying outside or staying inside adds no cursor change.
  const Step steps[] = {
      {{400, 300}, HeadlessCursorControl::kGameCursor, 0},
      {{800, 300}, kSystemCursor, 1},
      {{900, 700}, kSystemCursor, 1},
      {{-1, 10}, kSystemCursor, 1},
      {{799, 599}, HeadlessCursorControl::kGameCursor, 2},
      {{0, 0}, HeadlessCursorControl::kGameCursor, 2},
  };
  for (const Step& step : steps) {
    f.source.pointer = step.pointer;
    f.Frame();
    EXPECT_EQ(f.cursor.GetCursor(), step.expected) << step.pointer.x << "," << step.pointer.y;
    EXPECT_EQ(f.cursor.SetCount() - setsAfterInit, step.sets);
  }
}

TEST_F(DispatchTest, CursorSettingOffNeverTouchesTheCursor) {
  // With gameCursorSetting false, cursorInside reads true even at x 900, and the cursor is never
  // changed after initialisation.
  f.adv.gameCursorSetting = false;
  f.MakeReady();
  const int sets = f.cursor.SetCount();
  for (PointerPosition p : {PointerPosition{900, 10}, PointerPosition{10, 10}}) {
    f.source.pointer = p;
    f.Frame();
    EXPECT_TRUE(f.adv.frame.cursorInside);
  }
  EXPECT_EQ(f.cursor.SetCount(), sets);
}

// Story cursor state fixed at wait state 6, with CursorFlag returning the public flag the test
// flips.
class WaitStateSix final : public StoryCursorState {
 public:
  int WaitState() const override { return 6; }
  bool CursorFlag() const override { return flag; }
  bool flag = false;
};

TEST_F(DispatchTest, StoryWaitStateSixKeepsItsOwnCursorUntilItsFlag) {
  WaitStateSix story;
  f.adv.SetStoryCursorState(&story);
  f.MakeReady();
  f.source.pointer = {100, 100};
  f.Frame();
  // In wait state 6 with the flag clear, Dispatch leaves a cursor set by the story alone. Once the
  // flag is set, the next frame puts the game cursor back.
  f.cursor.SetCursor(55);  // the story shows a cursor of its own
  f.Frame();
  EXPECT_EQ(f.cursor.GetCursor(), 55u);
  story.flag = true;
  f.Frame();
  EXPECT_EQ(f.cursor.GetCursor(), HeadlessCursorControl::kGameCursor);
}

TEST_F(DispatchTest, AltEnterSwitchesOncePerChordAndScreensCanAskForTheSwitch) {
  f.MakeReady();
  f.adv.systemData.windowMode = 1;
  // Right Alt is held first, so pressing Return completes the chord. Dispatch returns 1 only on
  // the frame the chord starts and flips systemData.windowMode between 1 and 0. altEnter stays set
  // until Return is released.
  f.source.Key(DIK_RMENU, true);
  EXPECT_EQ(f.Frame(), 0);
  f.source.Key(DIK_RETURN, true);
  EXPECT_EQ(f.Frame(), 1);
  EXPECT_TRUE(f.adv.frame.altEnter);
  EXPECT_EQ(f.adv.systemData.windowMode, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.Frame(), 0);  // held: no flipping back and forth
  EXPECT_EQ(f.adv.systemData.windowMode, 0);
  f.source.Key(DIK_RETURN, false);
  EXPECT_EQ(f.Frame(), 0);
  EXPECT_FALSE(f.adv.frame.altEnter);
  f.source.Key(DIK_RETURN, true);
  EXPECT_EQ(f.Frame(), 1);
  EXPECT_EQ(f.adv.systemData.windowMode, 1);

  f.source.Key(DIK_RETURN, false);
  f.source.Key(DIK_RMENU, false);
  f.Frame();
  // A screen's windowSwitchRequested gives the same return of 1 and the same flip, and it is
  // consumed: the following frame returns 0.
  f.adv.frame.windowSwitchRequested = true;
  EXPECT_EQ(f.Frame(), 1);
  EXPECT_EQ(f.adv.systemData.windowMode, 0);
  EXPECT_EQ(f.Frame(), 0);
}

class RecordingStarter final : public StoryStarter {
 public:
  // Records each name and reports success, so StartScript's result and the mode change can be
  // checked.
  bool StartStory(std::string_view name) override {
    started.emplace_back(name);
    return true;
  }
  std::vector<std::string> started;
};

TEST_F(DispatchTest, StartScriptHandsTheNameToTheStory) {
  EXPECT_FALSE(f.adv.StartScript("x"));  // no story engine plugged in: a log line, no crash
  RecordingStarter starter;
  f.adv.SetStoryStarter(&starter);
  EXPECT_TRUE(f.adv.StartScript("prologue"));
  EXPECT_EQ(starter.started, std::vector<std::string>{"prologue"});
  EXPECT_EQ(f.adv.frame.GameMode, GM_STORY);
}

class CountingRecord final : public ReadTextRecordStore {
 public:
  // Counts calls; each OnWindowClosing with a record plugged in is expected to save it exactly
  // once.
  bool Save() override {
    ++saves;
    return true;
  }
  int saves = 0;
};

TEST_F(DispatchTest, ClosingTheWindowSavesTheReadTextRecord) {
  CountingRecord record;
  f.adv.OnWindowClosing();  // nothing plugged in: harmless
  f.adv.SetReadTextRecord(&record);
  f.adv.OnWindowClosing();
  EXPECT_EQ(record.saves, 1);
}

}  // namespace
}  // namespace advrun::testing

namespace advrun::testing {
namespace {

// Each CreateDeviceResources runs the create hook and each ReleaseDeviceResources runs its release
// hook, so two cycles give two pairs. ReleaseAllResources then runs the shutdown steps last-added
// first and leaves no device.
TEST(CadvResources, DeviceHooksRunOnEveryResetAndShutdownStepsInReverse) {
  ShellFixture f;
  std::vector<std::string> journal;
  f.adv.AddDeviceResources([&](render::Renderer&) { journal.push_back("font+"); },
                           [&] { journal.push_back("font-"); });
  f.adv.AddShutdownStep([&] { journal.push_back("scene"); });
  f.adv.AddShutdownStep([&] { journal.push_back("screens"); });
  f.adv.CreateDeviceResources(*f.renderer);
  f.adv.ReleaseDeviceResources();
  f.adv.CreateDeviceResources(*f.renderer);
  f.adv.ReleaseDeviceResources();
  f.adv.ReleaseAllResources();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"font+", "font-", "font+", "font-", "screens", "scene"}));
  EXPECT_EQ(f.adv.Device(), nullptr);
}

}  // namespace
}  // namespace advrun::testing
