#include <gtest/gtest.h>

#include "script_fixture.h"

namespace advrun::testing {
namespace {

// Each script sets $[9] to 1 on its true path and 2 on its false path; $[1] is 0 and $[2] is 5.
using ConditionCase = ScriptOutcomeCase;

class ConditionTest : public ScriptFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, TakesTheExpectedBranch) {
  local(2) = 5;
  Load(GetParam().script);
  Run(4);
  EXPECT_EQ(local(9), GetParam().expected9) << ::testing::PrintToString(Log());
  if (*GetParam().logged) {
    EXPECT_TRUE(Logged(GetParam().logged));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ConditionTest,
    ::testing::Values(
        ConditionCase{"if( $[1] == 0 ){\n$[9] = 1\n}", 1, "式の結果(true)"},
        ConditionCase{"if( 1 == 1 == 0 ){\n$[9] = 1\n}else{\n$[9] = 2\n}", 1, ""},
        ConditionCase{"if( 1 < 2 < 1 ){\n$[9] = 1\n}else{\n$[9] = 2\n}", 1, ""},
        ConditionCase{"if( $[2] > 7 ){\n$[9] = 1\n}else{\n$[9] = 2\n}", 2, "式の結果(false)"},
        ConditionCase{"if( ( $[2] ) == 5 ){\n$[9] = 1\n}", 1, ""},
        ConditionCase{"if( $[2] == 5 ) ){\n$[9] = 1\n}", 1, ")が多すぎます。"},
        ConditionCase{"if( $FAV[0] == 0 ){\n$[9] = 1\n}", 1, ""},
        ConditionCase{"if( $SYS[0] < 1 ){\n$[9] = 1\n}", 1, ""},
        // A failed evaluation runs the statements after "){" as if it held.
        ConditionCase{"if( a == 1 ){\n$[9] = 1\n}", 1, "数字以外の文字は使用できません。"},
        ConditionCase{"if( 1 != 1 ){\n$[9] = 1\n}", 1, ""},
        ConditionCase{"if( 1 == ){\n$[9] = 1\n}", 1, ""},
        // The step ends; the statements after "){" run from the next step on.
        ConditionCase{"if( ){\n$[9] = 1\n}", 1, "式の評価に失敗しました。"},
        ConditionCase{"if( 1 == 1\n$[9] = 1", 0, "if( に対応する ){ が見つかりません。"},
        ConditionCase{"if( 1 == 2 ){\n$[9] = 1", 0, "{に対応する}がありません。"}));

TEST_F(ScriptFixture, FalseConditionWithoutElseSkipsToTheFirstClosingBrace) {
  Load("if( 1 == 2 ){\nif( 1 == 1 ){\n$[9] = 1\n}\n$[8] = 1\n}\n$[7] = 1");
  Run(6);
  EXPECT_EQ(local(9), 0);
  EXPECT_EQ(local(8), 1);  // after the nested "}", which ended the skip
  EXPECT_EQ(local(7), 1);
  EXPECT_TRUE(state().ifStack.empty());
}

TEST_F(ScriptFixture, TrueBranchSkipsTheElseBranchAndPopsTheStack) {
  Load("if( 1 == 1 ){\n$[1]++\n}else{\n$[2]++\n}\n$[3] = 1");
  Run();
  ASSERT_EQ(state().ifStack.size(), 1u);
  Run();
  EXPECT_EQ(local(1), 1);
  EXPECT_EQ(local(2), 0);
  EXPECT_EQ(local(3), 1);
  EXPECT_TRUE(state().ifStack.empty());
}

TEST_F(ScriptFixture, ElseWithoutOpenConditionIsNoCommand) {
  Load("}else{\n$[1] = 1");
  Run();
  EXPECT_TRUE(Logged("そのような命令はありません。(}else{)"));
  EXPECT_EQ(local(1), 1);
}

}  // namespace
}  // namespace advrun::testing
