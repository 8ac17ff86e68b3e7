// Whole runs of advrun --headless on small game folders: the start-up in its order, the refusals of
// missing and damaged packages, the persisted options, the log dump and the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "app/base/log.h"
#include "integration/game_folder.h"
#include "integration/run_advrun.h"
#include "platform/core/text/encoding.h"
#include "storage/byte_transform.h"
#include "storage/system_data.h"

namespace advrun::testing {
namespace {

RunResult RunHeadless(const GameFolder& game, std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--game", game.Path().string(), "--headless", "--frames",
                                   "3",      "--log-stderr"};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunAdvrun(args);
}

TEST(ShellStartup, LogsTheStartUpInOrderAndWritesDefaultSettings) {
  GameFolder game;
  game.WriteStandardPackages();
  RunResult run = RunHeadless(game);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> expected = {
      std::string("[ : 0] ") + GameFolder::kTitleUtf8 +
          " Version 1.00 BUILD 1 (2007/12/06)を起動しました。",
      "[ : 0] フルインストール",
      "[InitInstance : 0] DirectSound Create",
      "[ : 0] Calling gDirectX9.Initialize()",
      "[ : 0] Enter mainloop",
  };
  std::vector<std::string> lines = Lines(run.err);
  int at = 0;
  for (const std::string& line : expected) {
    auto found = std::find(lines.begin() + at, lines.end(), line);
    ASSERT_NE(found, lines.end()) << "missing or out of order: " << line << "\n" << run.err;
    at = static_cast<int>(found - lines.begin()) + 1;
  }
  // Every picture decoded ahead during the start-up was one the start-up loads.
  EXPECT_EQ(run.err.find("decoded ahead but not loaded"), std::string::npos) << run.err;
  // First start: system.dat holds the defaults.
  std::vector<std::uint8_t> bytes = game.ReadBytes("system.dat");
  ASSERT_EQ(bytes.size(), sizeof(SYSTEMDATA));
  SYSTEMDATA defaults;
  EXPECT_EQ(std::memcmp(bytes.data(), &defaults, sizeof(defaults)), 0);
}

struct MissingCase {
  const char* name;
  std::vector<std::string> remove;
  bool dropAppData;
  std::string message;  // the message box's line on stderr: "caption: text" or the text alone
  int exitCode;
};

// The packages opened after the settings name the game's title as their box's caption.
std::string TitledMessage(const char* text) {
  return std::string(GameFolder::kTitleUtf8) + ": " + text;
}

class ShellMissing : public ::testing::TestWithParam<MissingCase> {};

// The start-up benchmark's end point: the first frame drawn by the title ends the run as the close
// box does. A game without an opening movie draws the title on its first frame.
TEST(ShellStartup, QuitAtTitleEndsAfterTheTitlesFirstFrame) {
  GameFolder game;
  game.WriteStandardPackages();
  RunResult run = RunHeadless(game, {"--frames", "100", "--quit-at-title", "--report-frames"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"title shown", "frames run: 1"}));
}

TEST_P(ShellMissing, ShowsItsMessageAndEnds) {
  const MissingCase& c = GetParam();
  GameFolder game;
  game.WriteStandardPackages();
  if (c.dropAppData) game.WritePackageFile("system.pkd", {{"SCP\\a.scp", {'x'}}});
  for (const std::string& file : c.remove) game.Remove(file);
  RunResult run = RunHeadless(game);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, c.exitCode);
  std::vector<std::string> lines = Lines(run.err);
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << run.err;
  // Only the first missing package is reported.
  for (const char* other : {"thumb.pkd not", "bg.pkd not", "chr.pkd not"}) {
    if (c.message.find(other) != std::string::npos) continue;
    EXPECT_EQ(run.err.find(other), std::string::npos) << run.err;
  }
  EXPECT_EQ(run.err.find("Enter mainloop"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, ShellMissing,
    ::testing::Values(
        MissingCase{
            "System", {"system.pkd"}, false, "system.pkd not found. Initialize failed.", 255},
        MissingCase{"AppData", {}, true, "アプリケーション初期化情報の取得に失敗しました。", 255},
        MissingCase{"Thumb",
                    {"thumb.pkd", "bg.pkd"},
                    false,
                    TitledMessage("thumb.pkd not found. Initialize failed."),
                    255},
        MissingCase{"Bg",
                    {"bg.pkd", "chr.pkd"},
                    false,
                    TitledMessage("bg.pkd not found. Initialize failed."),
                    255},
        MissingCase{"Chr",
                    {"chr.pkd"},
                    false,
                    TitledMessage("chr.pkd not found. Initialize failed."),
                    255}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

// Damages a built package: each case gives bytes that are not a sound package.
struct DamageCase {
  const char* name;
  const char* file;
  void (*damage)(std::vector<std::uint8_t>& bytes);
  const char* message;
};

void BadMagic(std::vector<std::uint8_t>& bytes) { bytes[0] = 'X'; }
void TruncatedIndex(std::vector<std::uint8_t>& bytes) { bytes.resize(8 + 136 / 2); }
void RecordOutOfBounds(std::vector<std::uint8_t>& bytes) {
  // The first record's size field (bytes 128..131 of the record) made larger than the file.
  std::uint8_t* record = bytes.data() + 8;
  UnscrambleBytes(record, 136);
  record[128] = 0xFF;
  record[129] = 0xFF;
  record[130] = 0xFF;
  record[131] = 0x00;
  ScrambleBytes(record, 136);
}
void AbsurdCount(std::vector<std::uint8_t>& bytes) {
  bytes[4] = bytes[5] = bytes[6] = 0xFF;
  bytes[7] = 0x7F;
}

class ShellDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ShellDamaged, IsRefusedWithoutACrash) {
  const DamageCase& c = GetParam();
  GameFolder game;
  game.WriteStandardPackages();
  std::vector<std::uint8_t> bytes = game.ReadBytes(c.file);
  c.damage(bytes);
  game.WriteBytes(c.file, bytes);
  RunResult run = RunHeadless(game);
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0) << run.err;
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("Enter mainloop"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Packages, ShellDamaged,
    ::testing::Values(
        DamageCase{"SystemBadMagic", "system.pkd", BadMagic, "system.pkd not found."},
        DamageCase{"SystemTruncatedIndex", "system.pkd", TruncatedIndex, "system.pkd not found."},
        DamageCase{"SystemRecordOutOfBounds", "system.pkd", RecordOutOfBounds,
                   "system.pkd not found."},
        DamageCase{"SystemAbsurdCount", "system.pkd", AbsurdCount, "system.pkd not found."},
        DamageCase{"BgBadMagic", "bg.pkd", BadMagic, "bg.pkd not found."},
        DamageCase{"ChrRecordOutOfBounds", "chr.pkd", RecordOutOfBounds, "chr.pkd not found."},
        DamageCase{"ThumbTruncatedIndex", "thumb.pkd", TruncatedIndex, "thumb.pkd not found."}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST(ShellOptions, GameOptionsArePersistedToSystemData) {
  struct Case {
    std::vector<std::string> args;
    int windowMode;
    int movieResolution;
  };
  const Case cases[] = {
      {{"-full"}, 0, 1},
      {{"-window", "-full"}, 1, 1},
      {{"-full", "-window"}, 1, 1},
      {{"-fullscreen"}, 0, 1},  // found by substring, as the game always did
      {{"-low_movie"}, 1, 0},
      {{"x-low_movie-fully"}, 0, 0},
      // The same options written with two dashes.
      {{"--full"}, 0, 1},
      {{"--fullscreen"}, 0, 1},
      {{"--full", "--window"}, 1, 1},
      {{"--low_movie"}, 1, 0},
  };
  for (const Case& c : cases) {
    GameFolder game;
    game.WriteStandardPackages();
    RunResult run = RunHeadless(game, c.args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> bytes = game.ReadBytes("system.dat");
    ASSERT_EQ(bytes.size(), sizeof(SYSTEMDATA));
    EXPECT_EQ(bytes[0], c.windowMode) << c.args[0];
    EXPECT_EQ(bytes[109], c.movieResolution) << c.args[0];
  }
}

TEST(ShellOptions, StoredSettingsSurviveARunWithoutOptions) {
  GameFolder game;
  game.WriteStandardPackages();
  SYSTEMDATA stored;
  stored.windowMode = 0;
  stored.textSpeed = 2;
  stored.sysVar[4] = 77;
  std::vector<std::uint8_t> bytes(sizeof(stored));
  std::memcpy(bytes.data(), &stored, sizeof(stored));
  game.WriteBytes("system.dat", bytes);
  RunResult run = RunHeadless(game);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(game.ReadBytes("system.dat"), bytes);
}

TEST(ShellLogDump, HoldingQAndPAtTheEndAppendsTheScrambledLog) {
  GameFolder game;
  game.WriteStandardPackages();
  const std::string inputPath = game.File("input.txt").string();
  {
    std::ofstream input(inputPath);
    input << "# hold the chord until the end\n0 down q\n1 down p\n";
  }
  for (int run = 0; run < 2; ++run) {
    RunResult result = RunHeadless(game, {"--input", inputPath});
    ASSERT_EQ(result.exitCode, 0) << result.err;
  }
  std::string logName;
  for (const auto& entry : std::filesystem::directory_iterator(game.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(std::string(GameFolder::kLogPrefix) + "_20", 0) == 0) logName = name;
  }
  ASSERT_FALSE(logName.empty());
  EXPECT_EQ(logName.size(), std::string(GameFolder::kLogPrefix).size() + 13);  // _20YYMMDD.log
  std::vector<std::uint8_t> bytes = game.ReadBytes(logName);
  DecodeLogBytes(bytes.data(), bytes.size());
  std::string text(bytes.begin(), bytes.end());
  // Two runs on one day append to the same file.
  std::size_t first = text.find("[ : 0] Enter mainloop\n");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find("[ : 0] Enter mainloop\n", first + 1), std::string::npos);
}

// The log file that a run with the Q+P chord wrote into the game folder, decoded (CP932 text).
std::string DumpedLog(const GameFolder& game) {
  for (const std::string& name : game.FileNames()) {
    if (name.rfind(std::string(GameFolder::kLogPrefix) + "_20", 0) != 0) continue;
    std::vector<std::uint8_t> bytes = game.ReadBytes(name);
    DecodeLogBytes(bytes.data(), bytes.size());
    return std::string(bytes.begin(), bytes.end());
  }
  return {};
}

// A two-line script that jumps back to its label without ever waiting logs "JUMP : ..." tens of
// thousands of times a frame. The statement cap ends each step; it says so once for the whole
// loop, and the log keeps only its newest lines within the budget.
TEST(ShellLogDump, EndlessLoopLogsTheCapOnceAndTheLogStaysWithinItsBudget) {
  GameFolder game;
  game.WriteStandardPackages({GameFolder::TextEntry("SCP\\loop.scp", "a:\n@jump *a\n")});
  const std::string inputPath = game.File("input.txt").string();
  std::ofstream(inputPath) << "0 down q\n0 down p\n";
  // Each frame's step runs the cap's 100000 statements and logs over 1 MB: twelve frames hold
  // three times the budget.
  constexpr int kFrames = 12;
  RunResult run =
      RunAdvrun({"--game", game.Path().string(), "--headless", "--frames", std::to_string(kFrames),
                 "--log-stderr", "--script", "loop", "--input", inputPath},
                "", /*timeoutSeconds=*/240);  // slow under the sanitizers
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0) << run.err.substr(0, 4000);

  // --log-stderr shows every line ever added: the loop ran on every frame, the cap line came once.
  const std::string capText = "statements without a wait (endless loop?)";
  std::size_t logLines = 0, jumps = 0, capLines = 0;
  std::string lastLogLine;
  for (const std::string& line : Lines(run.err)) {
    if (line.rfind("[", 0) == 0) {
      ++logLines;
      lastLogLine = line;
    }
    if (line.find("JUMP : ラベル *a ") != std::string::npos) ++jumps;
    if (line.find(capText) != std::string::npos) ++capLines;
  }
  EXPECT_EQ(capLines, 1u);
  EXPECT_GT(jumps, static_cast<std::size_t>(kFrames) * 10000);

  // The dump holds the newest lines within the budget, after one line that counts the rest.
  const std::string dumped = DumpedLog(game);
  const std::vector<std::string> lines = Lines(dumped);
  ASSERT_GT(lines.size(), 1u);
  const std::string noticeStart = "[ : 0] ... ", noticeEnd = " earlier log lines dropped ...";
  ASSERT_EQ(lines[0].rfind(noticeStart, 0), 0u) << lines[0];
  ASSERT_GT(lines[0].size(), noticeStart.size() + noticeEnd.size());
  ASSERT_EQ(lines[0].substr(lines[0].size() - noticeEnd.size()), noticeEnd) << lines[0];
  const std::string count =
      lines[0].substr(noticeStart.size(), lines[0].size() - noticeStart.size() - noticeEnd.size());
  EXPECT_EQ(std::stoull(count) + lines.size() - 1, logLines);
  EXPECT_LE(dumped.size() - lines[0].size() - 1, kLogByteBudget);
  EXPECT_GT(dumped.size(), kLogByteBudget - 1024);
  EXPECT_EQ(Cp932ToUtf8(lines.back()), lastLogLine);  // the newest lines are the ones kept
}

TEST(ShellLogDump, NoChordNoFile) {
  GameFolder game;
  game.WriteStandardPackages();
  const std::string inputPath = game.File("input.txt").string();
  {
    std::ofstream input(inputPath);
    input << "0 down q\n1 key p\n";  // p is let go before the end
  }
  RunResult run = RunHeadless(game, {"--input", inputPath});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const auto& entry : std::filesystem::directory_iterator(game.Path())) {
    EXPECT_NE(entry.path().extension(), ".log") << entry.path();
  }
}

TEST(ShellCommandLine, UsageErrorsExitWithTwo) {
  GameFolder game;
  game.WriteStandardPackages();
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "--frames needs"},
      {{"--frame-ms", "-3"}, "--frame-ms needs"},
      {{"--input", "/nonexistent/input.txt"}, "cannot read the input file"},
      {{"--game", "/nonexistent/game"}, "cannot enter the game folder"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    RunResult run = RunAdvrun(args, game.Path().string());
    EXPECT_EQ(run.exitCode, 2) << c.args[0];
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  GameFolder other;
  other.WriteStandardPackages();
  const std::string badInput = other.File("bad.txt").string();
  std::ofstream(badInput) << "1 key esc\n2 press esc\n";
  RunResult bad = RunAdvrun({"--headless", "--input", badInput}, game.Path().string());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("line 2: unknown action 'press'"), std::string::npos) << bad.err;
}

TEST(ShellCommandLine, HelpAndVersionPrintAndExitWithZero) {
  RunResult help = RunAdvrun({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--game", "--headless", "--frames", "--frame-ms", "--input", "--script", "--log-stderr",
        "--screenshot", "--version", "-window", "-full", "-low_movie"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  RunResult version = RunAdvrun({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.out.find("Version 1.00 BUILD 1 (2007/12/06)"), std::string::npos);
}

TEST(ShellWindow, WithoutADisplayTheWindowlessRunFailsClearly) {
  GameFolder game;
  game.WriteStandardPackages();
  RunResult run = RunAdvrun({"--game", game.Path().string(), "--frames", "1"});
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("the window cannot be created"), std::string::npos) << run.err;
}

TEST(ShellScreenshot, WritesTheLastFrameAsAPng) {
  GameFolder game;
  game.WriteStandardPackages();
  const std::string shot = game.File("shot.png").string();
  RunResult run = RunHeadless(game, {"--screenshot", shot});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::uint8_t> png = game.ReadBytes("shot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  auto be32 = [&](int at) {
    return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  };
  EXPECT_EQ(be32(16), 800);
  EXPECT_EQ(be32(20), 600);
}

TEST(ShellDeterminism, TheSameInputGivesTheSameLog) {
  GameFolder game;
  game.WriteStandardPackages();
  const std::string inputPath = game.File("input.txt").string();
  std::ofstream(inputPath) << "0 move 10 10\n1 click 400 300\n2 key space\n3 wheel -1\n";
  RunResult first = RunHeadless(game, {"--input", inputPath, "--frames", "20"});
  RunResult second = RunHeadless(game, {"--input", inputPath, "--frames", "20"});
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.err, second.err);
}

}  // namespace
}  // namespace advrun::testing
