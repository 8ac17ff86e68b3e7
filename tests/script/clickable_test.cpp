// Clickable blocks on the interpreter: opening one with its region mask and entry lists, the
// decision on a region (block head search, its log lines), the walk through a region's entries,
// leaving the block by a jump, and a save taken inside the block coming back.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/png_writer.h"
#include "script/clickable_regions.h"
#include "script_fixture.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"
#include "storage/temp_dir.h"

namespace advrun::testing {
namespace {

// A 100 x 100 mask: region A (red) on the left half, region B (opaque green) on the right,
// with a clear 10-pixel strip of no region at the top.
std::vector<std::uint8_t> MaskPng() {
  std::vector<std::uint32_t> pixels(100 * 100, 0);
  for (int y = 10; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) pixels[y * 100 + x] = x < 50 ? 0x00FF0000u : 0xFF00FF00u;
  }
  return EncodePngArgb(100, 100, pixels.data(), true);
}

class ClickableFixture : public ::testing::Test, protected RecordingPortSet {
 protected:
  ClickableFixture() {
    const std::string path = (dir_.path() / "system.pkd").string();
    EXPECT_TRUE(WritePackage(path, {{"CLICKABLE\\mask.png", MaskPng()}}));
    EXPECT_TRUE(package_.Open(path));
    engine_ = std::make_unique<ScriptEngine>(&package_, Ports());
    AppLog().Clear();
  }

  void Load(std::string_view utf8) { engine_->OpenScriptBytes("SCP\\test.scp", GameText(utf8)); }
  // Runs steps until the story waits for something other than the interpreter.
  void RunUntilWait() {
    for (int i = 0; i < 20 && engine_->State().scriptWait == kWaitNone; ++i) engine_->RunScript();
  }
  ScriptEngine& engine() { return *engine_; }
  int& local(int i) { return engine_->SaveData().localVar[i]; }
  static bool Logged(std::string_view text) {
    for (const auto& line : AppLog().Lines()) {
      if (Cp932ToUtf8(line).find(text) != std::string::npos) return true;
    }
    return false;
  }

  TempDir dir_;
  CPackFile package_;
  std::unique_ptr<ScriptEngine> engine_;
};

// Region A has two entries that run in turn and then the second again; B one that loops.
constexpr char kBlock[] =
    "@clickable mask.png,2,1*\n"
    "A0[\n$[1] = 10\n]\n"
    "A1[\n$[1] = 11\n]\n"
    "B0[\n$[2]++\n]\n"
    "$[9] = 99\n";

TEST(ClickableRegionsTest, ColoursNameRegionsWhetherOpaqueOrClear) {
  struct Case {
    std::uint32_t argb;
    int region;
  };
  const Case cases[] = {{0xFFFF0000, 1}, {0x00FF0000, 1}, {0xFF00FF00, 2}, {0x000000FF, 3},
                        {0xFFFFFF00, 4}, {0x0000FFFF, 5}, {0xFFFF00FF, 6}, {0xFFFFFFFF, 7},
                        {0x80FF0000, 0}, {0xFFFE0000, 0}, {0x00000000, 0}, {0xFF000000, 0}};
  for (const Case& c : cases) EXPECT_EQ(ClickableRegions::RegionOfColour(c.argb), c.region) << c.argb;
}

TEST_F(ClickableFixture, RegionsRunTheirEntriesInTurnFromTheBlockStart) {
  Load(kBlock);
  RunUntilWait();
  ASSERT_EQ(engine().State().scriptWait, kWaitClickable);
  EXPECT_TRUE(engine().State().clickableScope);
  EXPECT_TRUE(Logged("@clickable : mask.png"));
  EXPECT_EQ(engine().ClickableRegionAt(10, 50), 1);
  EXPECT_EQ(engine().ClickableRegionAt(60, 50), 2);
  EXPECT_EQ(engine().ClickableRegionAt(10, 5), 0);
  EXPECT_EQ(engine().ClickableRegionAt(100, 50), -1);  // outside the mask
  EXPECT_FALSE(engine().ClickableRegionOpen(3));       // not named: no entry

  const struct {
    int region;
    int local1, local2;
    const char* log;
  } clicks[] = {{1, 10, 0, "A0 execute"}, {1, 11, 0, "A1 execute"}, {1, 11, 0, "A1 execute"},
                {2, 0, 1, "B0 execute"}, {2, 0, 2, "B0 execute"}};
  for (const auto& click : clicks) {
    local(1) = 0;
    AppLog().Clear();
    ASSERT_TRUE(engine().ChooseClickableRegion(click.region));
    EXPECT_TRUE(Logged(click.log));
    RunUntilWait();
    EXPECT_EQ(engine().State().scriptWait, kWaitClickable);
    EXPECT_EQ(local(1), click.local1);
    EXPECT_EQ(local(2), click.local2);
  }
  EXPECT_EQ(local(9), 0);  // the code after the block never ran
}

TEST_F(ClickableFixture, AMissingHeadIsLoggedAndTheScreenStays) {
  Load("@clickable mask.png,0,1\nA0[\n]\n");
  RunUntilWait();
  EXPECT_FALSE(engine().ClickableRegionOpen(1));
  AppLog().Clear();
  EXPECT_FALSE(engine().ChooseClickableRegion(2));
  EXPECT_TRUE(Logged("@clickable : error : 指定されたラベル(B0)がありません。"));
  EXPECT_EQ(engine().State().scriptWait, kWaitClickable);
}

TEST_F(ClickableFixture, AJumpOutOfTheBlockLeavesIt) {
  Load("@clickable mask.png,1\nA0[\n@jump *after\n]\nafter:\n$[9] = 7\n@keywait\n");
  RunUntilWait();
  ASSERT_TRUE(engine().ChooseClickableRegion(1));
  RunUntilWait();
  EXPECT_EQ(local(9), 7);
  EXPECT_FALSE(engine().State().clickableScope);
  EXPECT_TRUE(Logged("JUMP : ラベル *after は@clickableのスコープ外です"));
  EXPECT_FALSE(engine().ClickableRegionOpen(1));
}

TEST_F(ClickableFixture, BadArgumentsAndAMissingMaskPassOverTheBlock) {
  for (const char* command : {"@clickable mask.png", "@clickable mask.png,x",
                              "@clickable mask.png,33", "@clickable ,1",
                              "@clickable mask.png,1,1,1,1,1,1,1,1", "@clickable none.png,1"}) {
    Load(std::string(command) + "\nA0[\n$[1] = 1\n]\n\nB12[\n$[2] = 1\n]\n$[9] = 5\n@keywait\n");
    local(1) = local(2) = local(9) = 0;
    engine().State().scriptWait = kWaitNone;
    RunUntilWait();
    EXPECT_FALSE(engine().State().clickableScope) << command;
    EXPECT_EQ(local(1) + local(2), 0) << command;
    EXPECT_EQ(local(9), 5) << command;
  }
  EXPECT_FALSE(Logged("そのような命令はありません"));
  EXPECT_TRUE(Logged("CLICKABLE\\none.png を読み込めません"));
}

TEST_F(ClickableFixture, ASaveInsideTheBlockRestoresTheTablesOfItsPage) {
  Load("@clickable mask.png,3\nA0[\n@text,0 {\nfirst\n}\n]\nA1[\n$[1] = 1\n]\nA2[\n$[1] = 2\n]\n");
  RunUntilWait();
  ASSERT_TRUE(engine().ChooseClickableRegion(1));
  RunUntilWait();  // the page of A0 is shown: the record is refreshed here
  const SAVEDATA record = engine().SaveData();
  EXPECT_EQ(record.clickActive, 1);
  EXPECT_EQ(record.clickParams[0], 0);
  EXPECT_STREQ(record.clickPicture, "mask.png");
  engine().State().scriptWait = kWaitNone;
  RunUntilWait();  // "]": the live table moves on, the saved one does not
  EXPECT_EQ(engine().Clickable().next[0], 1);

  // A fresh engine restored from the record shows A0's page again, and its "]" leads to A1.
  ScriptEngine restored(&package_, Ports());
  restored.OpenScriptBytes("SCP\\test.scp", GameText(""));
  SAVEDATA copy = record;
  StoreFixedText(copy.scriptName, "SCP\\test.scp");
  restored.RestoreFromRecord(copy);
  EXPECT_TRUE(restored.State().clickableScope);
  EXPECT_EQ(restored.ClickableRegionAt(10, 50), 1);  // the mask was read again
  EXPECT_EQ(restored.Clickable().next[0], 0);
}

}  // namespace
}  // namespace advrun::testing
