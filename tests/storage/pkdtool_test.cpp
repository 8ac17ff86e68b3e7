// pkdtool as its users run it: the real executable, its output and its exit codes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"
#include "storage/temp_dir.h"

namespace advrun {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::Bytes;
using testing::ReadFileText;
using testing::TempDir;

// exitCode stays -1 when popen fails or the tool does not exit normally.
struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

RunResult Pkdtool(const std::string& arguments) {
  RunResult result;
  // 2>&1 merges stderr into the pipe, so output holds both streams in the order they were written.
  const std::string command = std::string(ADVRUN_PKDTOOL_PATH) + " " + arguments + " 2>&1";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // WEXITSTATUS only has meaning after a normal exit; an exit by signal is reported as -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Single quotes keep a path with spaces as one shell argument; the path must not itself contain a
// single quote.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

class PkdtoolTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(PkdtoolTest, PackListVerifyExtractRoundTrip) {
  std::string binary;
  // 70000 bytes, more than 64 KiB, with a pattern that does not repeat every few bytes.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 7919) >> 3);
  dir_.Write("src/SYSTEM/systex1.png", binary);
  dir_.Write("src/SYSTEM/empty.bin", "");
  dir_.Write("src/BG/deep/er/bg01.png", "\x89PNG\r\n\x1a\n");
  // UTF-8 with LF line ends becomes CP932 with CR LF.
  dir_.Write("src/SCP/startup.scp", "@text,\"こんにちは\"\n// 表\r\nEOF");
  // Already CP932 (not valid UTF-8): stored unchanged.
  const std::string cp932 = "APP_TITLE \x83\x66\x83\x82\n";
  // 10 bytes of "APP_TITLE ", 4 bytes of CP932 and one LF make the 15 bytes listed below.
  dir_.Write("src/CONFIG/APPDATA.TXT", cp932);
  // A non-text file that happens to be UTF-8 text keeps its LF.
  dir_.Write("src/CONFIG/notes.md", "a\nb\n");

  const auto pkd = dir_ / "system.pkd";
  RunResult pack = Pkdtool("pack " + Quoted(dir_ / "src") + " " + Quoted(pkd));
  ASSERT_EQ(pack.exitCode, 0) << pack.output;

  RunResult list = Pkdtool("list " + Quoted(pkd));
  // startup.scp lists as 30 bytes: @text," is 7, five kana in CP932 are 10, the closing quote 1,
  // CR LF 2, "// " 3, 表 2, the CR LF already present 2 (not doubled), EOF 3. Names sort bytewise,
  // so APPDATA.TXT comes before notes.md.
  ASSERT_EQ(list.exitCode, 0) << list.output;
  // Sorted, relative, with backslashes.
  EXPECT_EQ(list.output,
            "         8  BG\\deep\\er\\bg01.png\n"
            "        15  CONFIG\\APPDATA.TXT\n"
            "         4  CONFIG\\notes.md\n"
            "        30  SCP\\startup.scp\n"
            "         0  SYSTEM\\empty.bin\n"
            "     70000  SYSTEM\\systex1.png\n");

  RunResult verify = Pkdtool("verify " + Quoted(pkd));
  EXPECT_EQ(verify.exitCode, 0) << verify.output;
  // verify counts all six entries, the empty one included.
  EXPECT_THAT(verify.output, HasSubstr("ok, 6 entries"));

  RunResult extract = Pkdtool("extract " + Quoted(pkd) + " " + Quoted(dir_ / "out"));
  ASSERT_EQ(extract.exitCode, 0) << extract.output;
  // The binary file and the empty file come back byte for byte.
  EXPECT_EQ(ReadFileText(dir_ / "out/SYSTEM/systex1.png"), binary);
  EXPECT_EQ(ReadFileText(dir_ / "out/SYSTEM/empty.bin"), "");
  EXPECT_EQ(ReadFileText(dir_ / "out/BG/deep/er/bg01.png"), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(ReadFileText(dir_ / "out/CONFIG/APPDATA.TXT"), cp932);
  // The .md file is not treated as text, so its LF line ends are kept on the way in and out.
  EXPECT_EQ(ReadFileText(dir_ / "out/CONFIG/notes.md"), "a\nb\n");
  EXPECT_EQ(ReadFileText(dir_ / "out/SCP/startup.scp"),
            Sjis("@text,\"こんにちは\"\r\n// 表\r\nEOF"));

  // The engine's reader sees the same entries.
  CPackFile pack2;
  ASSERT_TRUE(pack2.Open(pkd.string()));
  // The engine's case folding finds a name written by pkdtool.
  EXPECT_EQ(pack2.GetEntrySize("scp\\STARTUP.SCP"), 30);
}

TEST_F(PkdtoolTest, JapaneseFileNamesAreStoredAsCp932) {
  // The file name on disk is UTF-8.
  dir_.Write("src/CG/日本.png", "x");
  const auto pkd = dir_ / "cg.pkd";
  ASSERT_EQ(Pkdtool("pack " + Quoted(dir_ / "src") + " " + Quoted(pkd)).exitCode, 0);
  CPackFile pack;
  ASSERT_TRUE(pack.Open(pkd.string()));
  // Lookup needs the CP932 bytes, list prints the name as UTF-8, and extract writes a UTF-8 file
  // name again.
  EXPECT_EQ(pack.GetEntrySize(Sjis("CG\\日本.png")), 1);
  EXPECT_THAT(Pkdtool("list " + Quoted(pkd)).output, HasSubstr("CG\\日本.png"));
  ASSERT_EQ(Pkdtool("extract " + Quoted(pkd) + " " + Quoted(dir_ / "out")).exitCode, 0);
  EXPECT_EQ(ReadFileText(dir_ / "out/CG/日本.png"), "x");
}

TEST_F(PkdtoolTest, ExtractRefusesNamesThatLeaveTheFolder) {
  std::filesystem::create_directories(dir_ / "out");
  std::filesystem::create_directories(dir_ / "elsewhere");
  // A symlink inside out leads to elsewhere, so an entry written through it would land outside
  // out.
  std::filesystem::create_directory_symlink(dir_ / "elsewhere", dir_ / "out/link");
  const auto pkd = dir_ / "evil.pkd";
  // The package is written directly rather than by pkdtool pack, so names that pack would never
  // produce can be stored.
  ASSERT_TRUE(WritePackage(pkd.string(), {{"..\\escaped.txt", Bytes("1")},
                                          {"a\\..\\..\\escaped2.txt", Bytes("2")},
                                          {"\\absolute.txt", Bytes("3")},
                                          {"/absolute2.txt", Bytes("4")},
                                          {"C:\\drive.txt", Bytes("5")},
                                          {"link\\through.txt", Bytes("6")},
                                          {"good\\kept.txt", Bytes("7")}}));

  RunResult extract = Pkdtool("extract " + Quoted(pkd) + " " + Quoted(dir_ / "out"));
  // Refusing any entry makes the exit code 1, even though the good entry is still extracted.
  EXPECT_EQ(extract.exitCode, 1);
  EXPECT_THAT(extract.output, HasSubstr("refused ..\\escaped.txt"));
  EXPECT_THAT(extract.output, HasSubstr("refused link\\through.txt"));
  EXPECT_EQ(ReadFileText(dir_ / "out/good/kept.txt"), "7");  // the sound entries still come out
  EXPECT_FALSE(std::filesystem::exists(dir_ / "escaped.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "escaped2.txt"));
  EXPECT_FALSE(std::filesystem::exists("/absolute.txt"));
  EXPECT_FALSE(std::filesystem::exists("/absolute2.txt"));
  // Nothing was written through the symlink.
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "elsewhere"));
}

TEST_F(PkdtoolTest, VerifyNamesEveryBadRecordAndFails) {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(BuildPackage({{"A", Bytes("aaaa")}, {"B", Bytes("bbbb")}}, bytes));
  // Cutting 2 bytes shortens only the last entry, B.
  bytes.resize(bytes.size() - 2);  // B now runs past the end
  const auto pkd = dir_.Write("cut.pkd", bytes);
  RunResult verify = Pkdtool("verify " + Quoted(pkd));
  EXPECT_EQ(verify.exitCode, 1);
  EXPECT_THAT(verify.output, HasSubstr("entry 1 (B) lies outside the file"));
  // Only bad records are named; entry 0 stays intact.
  EXPECT_THAT(verify.output, Not(HasSubstr("entry 0")));
  // list and extract refuse the damaged package too.
  EXPECT_EQ(Pkdtool("list " + Quoted(pkd)).exitCode, 1);
  EXPECT_EQ(Pkdtool("extract " + Quoted(pkd) + " " + Quoted(dir_ / "out")).exitCode, 1);

  // Plain text with no package magic.
  const auto notPackage = dir_.Write("text.pkd", "hello world");
  verify = Pkdtool("verify " + Quoted(notPackage));
  EXPECT_EQ(verify.exitCode, 1);
  EXPECT_THAT(verify.output, HasSubstr("not a package"));
}

TEST_F(PkdtoolTest, DecodeLogPrintsADumpedLogAsUtf8) {
  CLog log;
  log.LogEx(2, Sjis("スクリプトが見つかりません"), "start.scp", 12);
  log.Log(1, "plain");
  const auto file = dir_ / "demo_20071206.log";
  ASSERT_TRUE(log.Dump(file.string()));
  RunResult decoded = Pkdtool("decode-log " + Quoted(file));
  EXPECT_EQ(decoded.exitCode, 0);
  // The tool turns the CP932 message back into UTF-8.
  EXPECT_EQ(decoded.output, "[start.scp : 12] スクリプトが見つかりません\n[ : 0] plain\n");
}

// A dump made by hand with the byte transform ((byte + 0x5D) ^ 0xA7): "[ : 0] Aあ\n".
TEST_F(PkdtoolTest, DecodeLogReadsBytesDumpedWithTheAddThenXorTransform) {
  const std::string dumped = {'\x1F', '\xDA', '\x30', '\xDA', '\x2A', '\x1D',
                              '\xDA', '\x39', '\x78', '\x5A', '\xC0'};
  // The dump is written by hand rather than by CLog, so the test pins the file format itself and
  // not only agreement with CLog.
  const auto file = dir_.Write("demo_20071206.log", dumped);
  RunResult decoded = Pkdtool("decode-log " + Quoted(file));
  EXPECT_EQ(decoded.exitCode, 0);
  EXPECT_EQ(decoded.output, "[ : 0] Aあ\n");
}

TEST_F(PkdtoolTest, DecodeLogReadsTheDroppedLinesNotice) {
  // This CLog cannot keep all four lines; the two oldest are dropped and a notice giving their
  // count comes first.
  CLog log(40);
  for (const char* line : {"first", "second", "third", "fourth"}) log.Log(1, line);
  const auto file = dir_ / "demo_20071206.log";
  ASSERT_TRUE(log.Dump(file.string()));
  RunResult decoded = Pkdtool("decode-log " + Quoted(file));
  EXPECT_EQ(decoded.exitCode, 0);
  EXPECT_EQ(decoded.output,
            "[ : 0] ... 2 earlier log lines dropped ...\n[ : 0] third\n[ : 0] fourth\n");
}

TEST_F(PkdtoolTest, BadArgumentsShowTheUsageWithExitCode2) {
  // Unknown commands and wrong argument counts give exit code 2 with the usage text.
  for (const char* arguments : {"", "unpack a b", "pack onlyone", "list a b", "verify"}) {
    RunResult run = Pkdtool(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_THAT(run.output, HasSubstr("usage:")) << arguments;
  }
  RunResult missing = Pkdtool("pack " + Quoted(dir_ / "no_such_folder") + " " +
                              Quoted(dir_ / "x.pkd"));
  // Correct syntax that fails at run time exits with 1, not the usage code 2.
  EXPECT_EQ(missing.exitCode, 1);
}

}  // namespace
}  // namespace advrun
