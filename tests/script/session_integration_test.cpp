// Whole scripts packed into a package with the packer library and run headless through the
// session the application uses, with assertions on the log.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "../storage/temp_dir.h"
#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/command_table.h"
#include "support/script_session.h"
#include "script_fixture.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun::testing {
namespace {

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() { AppLog().Clear(); }
  ~SessionTest() override { AppLog().Clear(); }

  // Packs the UTF-8 scripts (name -> text) as SCP\name into system.pkd and opens it.
  void Pack(const std::vector<std::pair<std::string, std::string>>& scripts) {
    std::vector<PackSource> entries;
    for (const auto& [name, text] : scripts) {
      const std::string bytes = GameText(text);
      entries.push_back({"SCP\\" + name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
    const std::string path = (dir / "system.pkd").string();
    ASSERT_TRUE(WritePackage(path, entries));
    ASSERT_TRUE(package.Open(path));
  }

  static std::vector<std::string> Log() {
    std::vector<std::string> lines;
    for (const auto& line : AppLog().Lines()) {
      std::string utf8 = Cp932ToUtf8(line);
      if (!utf8.empty() && utf8.back() == '\n') utf8.pop_back();
      lines.push_back(utf8);
    }
    return lines;
  }
  static int FindLog(std::string_view text) {
    const auto lines = Log();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  }

  TempDir dir;
  CPackFile package;
};

TEST_F(SessionTest, ScriptNamesFollowTheLoadRule) {
  Pack({{"start.scp", "$[1] = 1"}});
  ScriptSession session(&package);
  EXPECT_TRUE(session.Start("start"));
  EXPECT_TRUE(session.Start("start.scp"));
  EXPECT_FALSE(session.Start("START.SCP"));
  EXPECT_GE(FindLog("[SCP\\start.scp : 0] Load Script [start.scp]"), 0);
  EXPECT_GE(FindLog("ERROR: Load fail [START.SCP.scp]"), 0);
  // After a failed open the reader holds nothing: the story reads the end of script.
  session.Frame(16);
  EXPECT_TRUE(session.AtEnd());
}

TEST_F(SessionTest, RunsAStoryAcrossScriptsWithWaitsJumpsAndConditions) {
  Pack({{"start.scp",
         "// 開始\n"
         "$[1] = 1\n"
         "@wait 100\n"
         "@bg_load room.png\n"
         "@bg_change 30\n"
         "if( $[1] == 1 ){\n"
         "@jump *second\n"
         "}\n"
         "@jump *nowhere\n"
         "second:\n"
         "@load next\n"},
        {"next.scp",
         "@def_text {\n1 灯 FFC0 on\n}\n"
         "@effect_black_out 50\n"
         "@text,1\n{\nおわり。\n}\n"}});
  ScriptSession session(&package, {}, {.logStandInCalls = true});
  ASSERT_TRUE(session.Start("start"));
  int waitFrame = -1;
  int loadFrame = -1;
  for (int frame = 0; frame < 200 && session.Engine().State().scriptWait != kWaitTyping; ++frame) {
    session.Frame(16);
    if (waitFrame < 0 && session.Engine().State().waitActive) waitFrame = frame;
    if (loadFrame < 0 && session.StandInScene()->HasCall("LoadBackground")) loadFrame = frame;
  }
  ASSERT_EQ(session.Engine().State().scriptWait, kWaitTyping) << ::testing::PrintToString(Log());
  // @wait 100 holds the next command for 100 ms of frame time.
  EXPECT_GE((loadFrame - waitFrame) * 16, 100);
  // The comment line yields no tokens, so line 2 is read before the first line marker.
  EXPECT_GE(FindLog("[SCP\\start.scp : 0] ローカル変数 : $[1] (0) -> (1)"), 0);
  EXPECT_GE(FindLog("[SCP\\start.scp : 4] @bg_load. channel1 : room.png"), 0);
  EXPECT_GE(FindLog("scene: StartBackgroundChange(30)"), 0);
  EXPECT_GE(FindLog("JUMP : ラベル *second "), 0);
  EXPECT_EQ(FindLog("*nowhere"), -1);
  EXPECT_GE(FindLog("Load Script [next.scp]"), 0);
  EXPECT_GE(FindLog("scene: StartScreenEffect(3,50)"), 0);
  EXPECT_EQ(session.StandInTextWindow()->name, Sjis("灯"));
  EXPECT_EQ(session.StandInTextWindow()->lines[0], Sjis("おわり。"));
  // The script that was left and the page that was shown are both recorded as read.
  EXPECT_EQ(session.Engine().Reads().GetReadLine("SCP\\start.scp"), 11);
  EXPECT_EQ(session.Engine().Reads().GetReadLine("SCP\\next.scp"), 8);
  EXPECT_FALSE(session.AtEnd());
}

std::string ReadDemoScript() {
  std::ifstream in(ADVRUN_DEMO_SOURCE_DIR "/SCP/engine_tour.scp", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SessionTest, EngineTourUsesEveryCommand) {
  const std::string tour = ReadDemoScript();
  ASSERT_FALSE(tour.empty());
  for (int i = 0; i < CommandCount(); ++i) {
    const std::string_view name = CommandAt(i).name;
    if (name == "]") continue;  // only meaningful inside a restored clickable block
    EXPECT_NE(tour.find(name), std::string::npos) << name;
  }
}

TEST_F(SessionTest, EngineTourRunsToItsEnd) {
  Pack({{"engine_tour.scp", ReadDemoScript()}});
  ScriptSession session(&package, {},
                        {.logStandInCalls = true, .passPages = true, .takeFirstChoice = true});
  ASSERT_TRUE(session.Start("engine_tour"));
  int frames = 0;
  while (frames < 5000 && !session.StandInHost()->HasCall("ReturnToTitle()")) {
    session.Frame(16);
    ++frames;
  }
  ASSERT_TRUE(session.StandInHost()->HasCall("ReturnToTitle()")) << ::testing::PrintToString(Log());
  // Every unknown-token report is the "}" that closes a false branch; errors come only from the
  // pictures and sounds the stand-ins do not have... which they all have.
  std::set<std::string> unknown;
  for (const auto& line : Log()) {
    const size_t at = line.find("そのような命令はありません。");
    if (at != std::string::npos) unknown.insert(line.substr(at));
  }
  EXPECT_EQ(unknown, (std::set<std::string>{"そのような命令はありません。(})"}));
  EXPECT_EQ(FindLog("error"), -1) << ::testing::PrintToString(Log());
  EXPECT_EQ(FindLog("ERROR"), -1);
  ScriptEngine& engine = session.Engine();
  EXPECT_EQ(engine.SaveData().localVar[1], 3);
  EXPECT_EQ(engine.SaveData().localVar[2], 1);
  EXPECT_EQ(engine.SaveData().localVar[3], 2);
  EXPECT_EQ(engine.SaveData().localVar[4], 0);
  // The tour reloads itself once, before it changes any variable.
  EXPECT_EQ(engine.SaveData().localVar[50], 1);
  EXPECT_EQ(engine.SaveData().favVar[0], 1);
  EXPECT_EQ(session.StandInSystemData()->sysVar[0], 1);
  EXPECT_GE(FindLog("Load Script [engine_tour.scp]"), 0);
  EXPECT_GE(FindLog("sound: PlaySoundEffect(1,1)"), 0);
  EXPECT_GE(FindLog("f1add.mpg[0] のムービーをオープンしました。"), 0);
  EXPECT_GE(FindLog("思い出フラグ[1]を設定しました。"), 0);
  EXPECT_GE(FindLog("フラグのないファイル名です。 : cg01"), 0);
  EXPECT_GE(FindLog("Starting QUIZ MODE"), 0);
  EXPECT_TRUE(engine.State().endingMode);
  EXPECT_EQ(engine.State().textCount, 3);
  EXPECT_EQ(Cp932ToUtf8(FixedText(engine.SaveData().saveComment)),
            "エンジンツアー\nいろいろな命令");
}

}  // namespace
}  // namespace advrun::testing
