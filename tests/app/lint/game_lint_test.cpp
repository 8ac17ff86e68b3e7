// The lint over small broken games: each case is one game folder (packages written by the test)
// with one fault, and the finding it must give, with its line.
#include "app/lint/game_lint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/text/encoding.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

namespace stdfs = std::filesystem;

// Game text files end their lines with CR LF.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  for (char c : text) {
    // A CR is put before each LF, so "@exit\n" becomes "@exit\r\n". Text that already holds CR LF
    // would get a second CR.
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(static_cast<std::uint8_t>(c));
  }
  return bytes;
}

// A game folder with a good base: one picture of each package, a script to @load, a sound, a
// voice and a movie, so that each case only adds its fault.
class LintedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test so that cases never share files. remove_all
    // clears anything left by an earlier run.
    root_ =
        stdfs::path(::testing::TempDir()) /
        ("lint_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    stdfs::remove_all(root_);
    // "high.mpg" exists only under DATA/1, which the low-quality movie case relies on. "Bell.wav"
    // is capitalised so that the case-mismatch test can ask for "bell.wav".
    for (const char* file :
         {"SOUND/SE/door.wav", "SOUND/BGM/theme.ogg", "SOUND/VOICE/v001.ogg", "DATA/1/sky.mpg",
          "DATA/2/sky.mpg", "DATA/1/high.mpg", "SOUND/SE/Bell.wav"}) {
      stdfs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "x";
    }
  }
  void TearDown() override { stdfs::remove_all(root_); }

  // `scripts` are UTF-8 texts of SCP\<name>; more system entries may be given.
  LintReport Lint(const std::vector<std::pair<std::string, std::string>>& system) {
    std::vector<PackSource> entries = {{"SCP\\next.scp", Bytes("@exit\n")}, {"THUMB_DUMMY", {}}};
    // Scripts are written in UTF-8 here but stored as CP932 with CR LF line ends.
    for (const auto& [name, text] : system) entries.push_back({name, Bytes(Utf8ToCp932(text))});
    // EXPECT is used instead of ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(WritePackage((root_ / "system.pkd").string(), entries));
    // "cg01.png" is there so that the first gallery line in the gallery test finds its picture.
    EXPECT_TRUE(WritePackage((root_ / "bg.pkd").string(),
                             {{"BG\\room.png", Bytes("p")}, {"BG\\cg01.png", Bytes("p")}}));
    EXPECT_TRUE(WritePackage((root_ / "chr.pkd").string(), {{"CHR\\girl.png", Bytes("p")}}));
    EXPECT_TRUE(
        WritePackage((root_ / "thumb.pkd").string(), {{"THUMB\\CGMODE\\01.png", Bytes("p")}}));
    GamePackages packages;
    EXPECT_TRUE(packages.system.Open((root_ / "system.pkd").string()));
    EXPECT_TRUE(packages.bg.Open((root_ / "bg.pkd").string()));
    EXPECT_TRUE(packages.chr.Open((root_ / "chr.pkd").string()));
    EXPECT_TRUE(packages.thumb.Open((root_ / "thumb.pkd").string()));
    // The packages cover the archived files, and `root_` is where loose sound and movie files are
    // looked up.
    return advrun::LintGame(packages, root_);
  }

  stdfs::path root_;
};

struct BrokenScript {
  // The script is linted as SCP\test.scp. `line` is 1-based and `message` only has to appear
  // somewhere in the finding text.
  const char* script;   // the body of SCP\test.scp, UTF-8
  int line;             // the line of the finding
  const char* message;  // a part of its message
};

TEST_F(LintedGame, EachBrokenScriptGivesItsFindingAndLine) {
  const BrokenScript cases[] = {
      {"@bg_load room.png\nhello\n", 2, "unknown command 'hello'"},
      {"@jump *nowhere\nthere:\n", 1, "no label 'nowhere:'"},
      {"@select {\n行く,*there\n帰る,nowhere\n}\nthere:\n", 3,
       "choice target 'nowhere' is neither a label"},
      {"@load missing\n", 1, "@load: script 'SCP/missing.scp' is not in system.pkd"},
      {"@load NEXT.SCP\n", 1, "SCP/NEXT.SCP.scp"},
      {"@chr_load D,girl.png\n", 1, "malformed argument (slot A, B or C"},
      {"@chr_move A,7,4\n", 1, "standing position must be 0-4"},
      {"@chr_slide_in A,up,1,4\n", 1, "direction must be top, bottom, left or right"},
      {"@se_play 9\n", 1, "channel must be 0-7"},
      {"@chr_swap_screen 3\n", 1, "slot must be A, B, C or 0-2"},
      {"@OMOIDE_FLAG_SET 21\n", 1, "out of range (1-20)"},
      {"@wait\n@bg_change 0\n", 1, "@wait: missing argument"},
      {"@anime_set 32,1,100\n", 1, "animation frame must be 0-31"},
      {"@bg_load nothere.png\n", 1, "file 'BG/nothere.png' is not in bg.pkd"},
      {"@chr_load A,boy.png\n", 1, "'CHR/boy.png' is not in chr.pkd"},
      {"@se_load 0,bang.wav\n", 1, "'SOUND/SE/bang.wav' is not in the game folder"},
      {"@bgm_play none.ogg\n", 1, "SOUND/BGM/none.ogg"},
      {"@movie_load high.mpg\n", 1, "low-quality movie 'DATA/2/high.mpg'"},
      {"\n\n@text,1,v001,v404 {\nこんにちは\n}\n", 3, "voice 'SOUND/VOICE/v404.ogg'"},
      {"@text,0 {\n一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一\n}\n", 2,
       "text line has 31 characters (at most 30)"},
      {"@text,0 {\n一\n二\n三\n四\n}\n", 5, "more than three lines"},
      {"@text,0 {\nまだ終わらない\n", 1, "never closed"},
      {"@def_text {\n0 ながいながいなまえ FFFF off\n}\n", 2, "has 9 characters (at most 7)"},
      {"@def_text {\n0 灯 FFFF off\n", 1, "@def_text: the block is never closed"},
      {"\nif( $[1] == 1 ){\n$[2] = 1\n", 2, "if( is never closed"},
      {"$[101] = 1\n", 1, "is above 100"},
      {"$[1] = abc\n", 1, "decimal digits"},
      {"#if cg01\n@bg_load room.png\n", 1, "#if without #endif"},
      {"@battle_select {\nA,*x,1\n},10,gone\nx:\n", 3, "choice target 'gone'"},
  };
  for (const BrokenScript& broken : cases) {
    SCOPED_TRACE(broken.script);
    // Every case builds and lints a complete game folder from scratch.
    const LintReport report = Lint({{"SCP\\test.scp", broken.script}});
    ASSERT_EQ(report.ErrorCount(), 1) << report.Text();
    const LintFinding& finding = report.Findings().front();
    // The entry was written as "SCP\\test.scp", but findings name it in upper case with forward
    // slashes.
    EXPECT_EQ(finding.file, "SCP/TEST.SCP");
    EXPECT_EQ(finding.line, broken.line) << report.Text();
    // Messages come back as CP932, so they are converted to UTF-8 before the search.
    EXPECT_NE(Cp932ToUtf8(finding.message).find(broken.message), std::string::npos)
        << report.Text();
  }
}

TEST_F(LintedGame, AGoodScriptIsClean) {
  // This script uses every file the base folder provides, so any finding at all, error or warning,
  // fails the test.
  const LintReport report = Lint({{"SCP\\test.scp",
                                   "@def_text {\n0 灯 FFC0 on\n}\n"
                                   "@bg_load room.png\n@chr_load A,girl.png\n"
                                   "@chr_slide_in A,right,3,8\n@se_load 0,door.wav\n@se_play 0\n"
                                   "@bgm_play theme.ogg\n@movie_load sky.mpg\n"
                                   "if( $[1] == 0 ){\n$[1] = 1\n}else{\n$[1]++\n}\n"
                                   "@text,0,v001 {\n「こんにちは」\n}\n"
                                   "@select {\n行く,*there\n次,next\n}\nthere:\n@load next\n"}});
  EXPECT_EQ(report.Findings().size(), 0u) << report.Text();
}

TEST_F(LintedGame, ANameFoundOnlyInAnotherCaseIsAWarning) {
  // "bell.wav" differs from the existing "Bell.wav" only in case. That gives a warning rather than
  // an error, so it is the only finding and `error` is false.
  const LintReport report = Lint({{"SCP\\test.scp", "@se_load 1,bell.wav\n"}});
  ASSERT_EQ(report.Findings().size(), 1u) << report.Text();
  EXPECT_FALSE(report.Findings()[0].error);
  EXPECT_NE(report.Text().find("exists only as 'SOUND/SE/Bell.wav'"), std::string::npos)
      << report.Text();
}

TEST_F(LintedGame, GalleryListsNameMissingThumbnailsAndScripts) {
  const LintReport report =
      Lint({{"CONFIG\\CGMODE.TXT", "cg01\ncg01,cg02\n"},
            {"SCP\\CG\\01.scp", "@exit\n"},
            {"CONFIG\\OMOIDEMODE.TXT", "1,12\n"},
            {"CONFIG\\SOUNDMODE.TXT", "テーマ,theme.ogg\n無音,silence.ogg\n"}});
  const std::string text = report.Text();
  EXPECT_NE(text.find("CONFIG/CGMODE.TXT:2: picture 'BG/cg02.png' is not in bg.pkd"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CONFIG/CGMODE.TXT:2: thumbnail 'THUMB/CGMODE/02.png'"), std::string::npos)
      << text;
  EXPECT_NE(text.find("CONFIG/CGMODE.TXT:2: viewing script 'SCP/CG/02.scp'"), std::string::npos)
      << text;
  EXPECT_NE(text.find("CONFIG/OMOIDEMODE.TXT:1: thumbnail 'THUMB/OMOIDEMODE/01.png'"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CONFIG/OMOIDEMODE.TXT:1: scene script 'SCP/OMOIDE/01.scp'"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("CONFIG/SOUNDMODE.TXT:2: music 'SOUND/BGM/silence.ogg'"), std::string::npos)
      << text;
  // Six is checked as well so that no extra error goes unnoticed beside the expected ones.
  EXPECT_EQ(report.ErrorCount(), 6) << text;
}

TEST(LintRun, ExitCodeAndOutputOfAGameFolder) {
  const stdfs::path root = stdfs::path(::testing::TempDir()) / "lint_run";
  stdfs::remove_all(root);
  stdfs::create_directories(root);
  // The folder holds only SYSTEM.PKD, so the bg.pkd lookup for "x.png" fails. The first output
  // line then has the "FILE:line: message" form and the exit code is 1.
  ASSERT_TRUE(
      WritePackage((root / "SYSTEM.PKD").string(), {{"SCP\\a.scp", Bytes("@bg_load x.png\n")}}));
  const stdfs::path outPath = root / "out.txt";
  std::FILE* out = std::fopen(outPath.string().c_str(), "w");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(RunLint(root, out), 1);
  std::fclose(out);
  std::ifstream in(outPath);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "SCP/A.SCP:1: file 'BG/x.png' is not in bg.pkd");
  // A folder that does not exist also yields exit code 1.
  EXPECT_EQ(RunLint(root / "nothing", stdout), 1);
  // Raw bytes bypass Bytes(), so this script ends in a lone LF. That is the only fault, and it
  // still gives exit code 1.
  ASSERT_TRUE(WritePackage((root / "SYSTEM.PKD").string(),
                           {{"SCP\\a.scp", {'@', 'e', 'x', 'i', 't', '\n'}}}));
  // Reopening with "w" truncates the file, so the next getline reads only this run's output.
  out = std::fopen(outPath.string().c_str(), "w");
  EXPECT_EQ(RunLint(root, out), 1);
  std::fclose(out);
  std::ifstream lf(outPath);
  std::getline(lf, line);
  EXPECT_EQ(line, "SCP/A.SCP:1: lines end in LF alone; the game reads only CR LF as a line end");
  stdfs::remove_all(root);
}

}  // namespace
}  // namespace advrun
