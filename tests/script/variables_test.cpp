/*
 * Tests how the script engine runs assignment, increment and decrement statements on the local,
 * $FAV and $SYS arrays. Each parameterized case loads one statement, runs one step and checks
 * every slot of all three arrays, so a write to any wrong slot fails. The fixture tests cover
 * which statements share a step, how often a $SYS change saves system data, and wrap-around past
 * the int range.
 */
#include <gtest/gtest.h>

#include "script_fixture.h"

namespace advrun::testing {
namespace {

// A case allows at most one changed slot per array; an index of -1 matches no slot, so that whole
// array must stay zero.
struct StatementCase {
  const char* script;
  int localIndex;  // -1: none expected to change
  int local;
  int favIndex;
  int fav;
  int sysIndex;
  int sys;
  const char* logged;  // expected log text ("" for none)
};

class VariableStatementTest : public ScriptFixture,
                              public ::testing::WithParamInterface<StatementCase> {};

TEST_P(VariableStatementTest, ChangesTheRightVariable) {
  const StatementCase& c = GetParam();
  Load(c.script);
  Run();
  for (int i = 0; i < kLocalVarCount; ++i) {
    EXPECT_EQ(local(i), i == c.localIndex ? c.local : 0) << "local " << i;
  }
  for (int i = 0; i < kFavVarCount; ++i) {
    EXPECT_EQ(engine.SaveData().favVar[i], i == c.favIndex ? c.fav : 0) << "fav " << i;
  }
  for (int i = 0; i < kSysVarCount; ++i) {
    EXPECT_EQ(system.sysVar[i], i == c.sysIndex ? c.sys : 0) << "sys " << i;
  }
  // An empty expected text skips the log check; it does not assert that nothing was logged.
  if (*c.logged) {
    EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(Log());
  }
}

// Index 32 is accepted for $SYS while 33, $FAV 6 and local 101 are rejected with a log line.
// Leading zeros read as decimal, so "$[007] = 0012" sets local 7 to 12, and "$[]" means slot 0.
INSTANTIATE_TEST_SUITE_P(
    Statements, VariableStatementTest,
    ::testing::Values(
        StatementCase{"$[3] = 7", 3, 7, -1, 0, -1, 0, "ローカル変数 : $[3] (0) -> (7)"},
        StatementCase{"$[]++", 0, 1, -1, 0, -1, 0, "ローカル変数 : $[0] (0) -> (1)"},
        StatementCase{"$x[2] = 4", 2, 4, -1, 0, -1, 0, ""},
        StatementCase{"$[007] = 0012", 7, 12, -1, 0, -1, 0, ""},
        StatementCase{"$SYS[032]++", -1, 0, -1, 0, 32, 1, "システム変数 : $SYS[32] (0) -> (1)"},
        StatementCase{"$FAV[3]--", -1, 0, 3, -1, -1, 0, "好感度変数 : $FAV[3] (0) -> (-1)"},
        StatementCase{"$FAV[3] = -1", -1, 0, -1, 0, -1, 0, ""},
        StatementCase{"$[5] ++", -1, 0, -1, 0, -1, 0, ""},
        StatementCase{"$[5] = 1x", -1, 0, -1, 0, -1, 0, ""},
        StatementCase{"$[a]++", -1, 0, -1, 0, -1, 0, ""},
        StatementCase{"$[101] = 1", -1, 0, -1, 0, -1, 0,
                      "スクリプト変数番号に指定できる最大値(100)を超えた数字が使用されています。"},
        StatementCase{"$FAV[6]++", -1, 0, -1, 0, -1, 0,
                      "好感度変数番号に指定できる最大値(5)を超えた数字が使用されています。"},
        StatementCase{"$SYS[33]++", -1, 0, -1, 0, -1, 0,
                      "システム変数番号に指定できる最大値(32)を超えた数字が使用されています。"},
        StatementCase{"$5] = 1", -1, 0, -1, 0, -1, 0, "スクリプト変数に[がありません。"},
        StatementCase{"$[5 = 1", -1, 0, -1, 0, -1, 0, "スクリプト変数に]がありません。"}));

TEST_F(ScriptFixture, IncrementsContinueTheStepAndAssignmentEndsIt) {
  // Both increments and the first assignment run in one step and the assignment ends it, so local
  // 4 is set only by the second Run.
  Load("$[1]++ $[1]++ $[2] = 3 $[4] = 9");
  Run();
  EXPECT_EQ(local(1), 2);
  EXPECT_EQ(local(2), 3);
  EXPECT_EQ(local(4), 0);
  Run();
  EXPECT_EQ(local(4), 9);
}

TEST_F(ScriptFixture, TokenAfterReferenceThatIsNotEqualsIsConsumed) {
  Load("$[5] ++ $[6]++");
  Run();
  EXPECT_EQ(local(5), 0);
  EXPECT_EQ(local(6), 0);  // the step ended after "++" was consumed
  Run();
  EXPECT_EQ(local(6), 1);
}

TEST_F(ScriptFixture, EverySystemVariableChangeWritesSystemDataOnce) {
  // The three accepted changes give 5, 6 and back to 5, one save each; the out-of-range index 40
  // adds none.
  Load("$SYS[1] = 5\n$SYS[1]++\n$SYS[1]--\n$SYS[40]++\n$[1]++");
  Run(4);
  EXPECT_EQ(system.sysVar[1], 5);
  EXPECT_EQ(system.saves, 3);
}

TEST_F(ScriptFixture, IncrementPastTheIntRangeWraps) {
  local(1) = 2147483647;
  Load("$[1]++");
  Run();
  // INT_MAX plus one wraps to INT_MIN, written as -2147483647 - 1 because 2147483648 does not fit
  // an int literal.
  EXPECT_EQ(local(1), -2147483647 - 1);
}

}  // namespace
}  // namespace advrun::testing
