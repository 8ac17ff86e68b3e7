#include <gtest/gtest.h>

#include <random>

#include "script/script_path.h"
#include "script_fixture.h"

namespace advrun::testing {
namespace {

using JumpCase = ScriptOutcomeCase;

class JumpTest : public ScriptFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, LandsOnTheExpectedLabel) {
  Load(GetParam().script);
  Run(3);
  EXPECT_EQ(local(9), GetParam().expected9) << ::testing::PrintToString(Log());
  EXPECT_TRUE(Logged(GetParam().logged)) << ::testing::PrintToString(Log());
}

INSTANTIATE_TEST_SUITE_P(
    Labels, JumpTest,
    ::testing::Values(
        JumpCase{"@jump *a\n$[9] = 1\na:\n$[9] = 2", 2, "JUMP : ラベル *a "},
        // The first character of a reference is dropped whatever it is.
        JumpCase{"@jump xa\n$[9] = 1\na:\n$[9] = 2", 2, "JUMP : ラベル xa "},
        // A label after the position wins over one before it.
        JumpCase{"a:\n$[9] = 1\n@jump *a\n$[9] = 3\na:\n$[9] = 2", 2, "JUMP : ラベル *a "},
        JumpCase{"@jump *nowhere\n$[9] = 5", 5,
                 "ERROR : ラベル *nowhere はスクリプトファイル SCP\\test.scp にありません。"},
        // Labels are case-sensitive: the jump fails and the next statements run in sequence.
        JumpCase{"@jump *A\n$[9] = 1\na:\n$[9] = 2", 2, "ERROR : ラベル *A はスクリプトファイル"}));

TEST_F(ScriptFixture, BackwardJumpFindsTheNearestEarlierLabel) {
  Load("a:\n$[9] = 1\na:\n$[9] = 2\n@jump *a\n");
  Run(2);  // label a: is passed, $[9] = 1; then label a:, $[9] = 2
  ASSERT_EQ(local(9), 2);
  local(9) = 0;
  Run();  // @jump *a goes back to the second a:
  EXPECT_EQ(local(9), 2);
}

TEST_F(ScriptFixture, LabelPassedInSequenceIsReportedOnce) {
  Load("start:\n$[1] = 1");
  Run();
  EXPECT_EQ(CountLog("そのような命令はありません。(start:)"), 1);
  EXPECT_EQ(local(1), 1);
}

TEST_F(ScriptFixture, JumpOutOfAClickableBlockLeavesTheScope) {
  Load("A0[\n@jump *out\n]\nout:\n$[1] = 1");
  state().clickableScope = true;
  Run();
  EXPECT_FALSE(state().clickableScope);
  EXPECT_EQ(CountLog("JUMP : ラベル *out は@clickableのスコープ外です"), 1);
  EXPECT_EQ(local(1), 1);
}

TEST_F(ScriptFixture, EndlessJumpLoopEndsTheStepInsteadOfFreezing) {
  Load("loop:\n$[1]++\n@jump *loop");
  Run();
  EXPECT_GT(local(1), 1000);
  EXPECT_TRUE(Logged("without a wait"));
}

// The cap ends every step of a loop that never waits; its line is written once for the loop, and
// again only for a new loop after the script has waited normally.
TEST_F(ScriptFixture, StatementCapIsLoggedOncePerLoop) {
  engine.SetStatementLimit(1000);
  Load("a:\n@jump *a\n");
  Run(20);
  EXPECT_EQ(CountLog("without a wait"), 1);
  EXPECT_EQ(CountLog("script step ended after 1000 statements without a wait (endless loop?)"), 1);

  Load("@wait 5\nb:\n@jump *b\n");
  Run();  // the @wait ends the step normally
  EXPECT_TRUE(state().waitActive);
  Run(20);  // a new loop
  EXPECT_EQ(CountLog("without a wait"), 2);
}

// The label index must choose exactly what the token scan of the reader chooses.
TEST_F(ScriptFixture, LabelIndexAgreesWithTheTokenScan) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    std::string script;
    for (int line = 0; line < 60; ++line) {
      const int kind = static_cast<int>(random() % 4);
      if (kind == 0) script += "l" + std::to_string(random() % 6) + ":\n";
      if (kind == 1) script += "@wait 1\n";
      if (kind == 2) script += "$[1]++ x\n";
      if (kind == 3) script += "\n";
    }
    Load(script);
    CTextReader scan;
    scan.OpenBytes("SCP\\test.scp", GameText(script));
    for (int probe = 0; probe < 20; ++probe) {
      const int position = static_cast<int>(random() % (scan.TokenCount() + 1));
      const std::string reference = "*l" + std::to_string(random() % 7);
      scan.Seek(position);
      engine.SeekScript(position);
      EXPECT_EQ(engine.FindLabel(reference), scan.FindLabel(reference, false));
      EXPECT_EQ(engine.Reader().Position(), scan.Position()) << reference << " from " << position;
    }
  }
}

TEST(ScriptPathTest, NamesGetTheFolderAndTheExtensionByOneRule) {
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"startup", "SCP\\startup.scp"},
      {"startup.scp", "SCP\\startup.scp"},
      {"a.scp.bak", "SCP\\a.scp.bak"},
      {"ch1.SCP", "SCP\\ch1.SCP.scp"},  // only the lower-case extension counts
      {"CG\\01", "SCP\\CG\\01.scp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptPathForName(c.name), c.path) << c.name;
    EXPECT_EQ(ScriptNameOfPath(ScriptPathForName(c.name)), ScriptPathForName(c.name).substr(4));
  }
  EXPECT_EQ(ScriptPathForChoiceTarget("day2.scp"), "SCP\\day2.scp.scp");  // always appended
}

}  // namespace
}  // namespace advrun::testing
