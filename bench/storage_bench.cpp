// The foundation's two hot paths: reading a whole package entry (reopen, seek, one read,
// unscramble) against a plain read of the same bytes from a loose file, and tokenising a large
// script. After the runs the entry/plain ratio is printed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/base/text_reader.h"
#include "platform/core/text/encoding.h"
#include "ratio_reporter.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace {

// Size of the one large entry. The package entry, the loose file and both read buffers use it, and
// each read is checked against it.
constexpr std::size_t kEntryBytes = 2 * 1024 * 1024;

// Holds a temporary folder with a package of 201 entries (200 zero-filled 4096-byte fillers plus
// the large one) and a loose file with the same large bytes. The package is opened once here, so
// BM_PackageEntryRead times only ReadEntry, not Open.
struct Fixture {
  std::filesystem::path dir;
  std::string packagePath;
  std::string plainPath;
  advrun::CPackFile pack;

  Fixture() {
    char pattern[] = "/tmp/advrun_bench_XXXXXX";
    dir = ::mkdtemp(pattern);
    // A fixed seed gives the same picture bytes on every run, so results compare between runs.
    std::mt19937 random(7);
    std::vector<std::uint8_t> picture(kEntryBytes);
    for (auto& b : picture) b = static_cast<std::uint8_t>(random());
    std::vector<advrun::PackSource> entries;
    // The fillers put many other names in the package besides the one the benchmark reads.
    for (int i = 0; i < 200; ++i) {
      entries.push_back(
          {"BG\\other" + std::to_string(i) + ".png", std::vector<std::uint8_t>(4096)});
    }
    entries.push_back({"BG\\big.png", picture});
    packagePath = (dir / "bg.pkd").string();
    plainPath = (dir / "big.png").string();
    advrun::WritePackage(packagePath, entries);
    std::FILE* plain = std::fopen(plainPath.c_str(), "wb");
    std::fwrite(picture.data(), 1, picture.size(), plain);
    std::fclose(plain);
    pack.Open(packagePath);
  }
  // Runs at program exit, since the fixture is a function-local static, and deletes the folder
  // with both files.
  ~Fixture() { std::filesystem::remove_all(dir); }
};

// Built on the first call from either read benchmark and then shared, so the files are written
// only once per process.
Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

void BM_PackageEntryRead(benchmark::State& state) {
  Fixture& files = Files();
  std::vector<std::uint8_t> buffer(kEntryBytes);
  for (auto _ : state) {
    // The name is looked up in lowercase though it was written as "BG\\big.png". Any result other
    // than the full 2 MiB marks the run as failed.
    const int size = files.pack.ReadEntry("bg\\big.png", buffer.data());
    if (size != static_cast<int>(kEntryBytes)) state.SkipWithError("entry read failed");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kEntryBytes));
}
BENCHMARK(BM_PackageEntryRead)->Unit(benchmark::kMicrosecond);

void BM_PlainFileRead(benchmark::State& state) {
  Fixture& files = Files();
  std::vector<std::uint8_t> buffer(kEntryBytes);
  for (auto _ : state) {
    // Open and close are inside the timed loop, so the plain figure includes them just as the
    // entry read includes its reopen.
    std::FILE* file = std::fopen(files.plainPath.c_str(), "rb");
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    if (got != kEntryBytes) state.SkipWithError("plain read failed");
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kEntryBytes));
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMicrosecond);

// A script shaped like the game's: commands, CP932 text in quotes, labels, conditions, comments,
// blank lines.
std::string GeneratedScript(std::size_t targetBytes) {
  // Sjis turns the text into CP932 bytes, so the quoted text is multibyte as in real scripts.
  const std::string line1 = advrun::Sjis("@text,\"「今日はいい天気だね」と彼女は言った。\"\r\n");
  const std::string line2 = advrun::Sjis("@name,\"由美\" // 話者\r\n");
  std::string script;
  // The size is checked only before each block. The result therefore reaches the target and can
  // pass it by up to one block.
  for (int i = 0; script.size() < targetBytes; ++i) {
    script += "*LABEL" + std::to_string(i) + ":\r\n";
    // i % 40 cycles through 40 room names, so file names repeat as in a real script.
    script += "@bg_load \"BG\\room" + std::to_string(i % 40) + ".png\"\t@bg_change 500\r\n";
    script += line2 + line1 + line1;
    script += "if( $SYS[3] == 1 ){\r\n\t$[5]++\r\n}else{\r\n\t$FAV[2] = 10\r\n}\r\n\r\n";
    script += "@se_play \"SOUND\\SE\\door.wav\" 0 // a door\r\n";
  }
  return script;
}

const std::string& LargeScript() {
  // The 4 MiB script is generated on first use and reused by both tokeniser benchmarks.
  static const std::string script = GeneratedScript(4 * 1024 * 1024);
  return script;
}

void BM_Tokenise(benchmark::State& state) {
  const std::string& script = LargeScript();
  advrun::CTextReader reader;
  for (auto _ : state) {
    // Each iteration tokenises the whole script again. DoNotOptimize on TokenCount keeps the work
    // from being dropped.
    reader.OpenBytes("SCP\\bench.scp", script);
    benchmark::DoNotOptimize(reader.TokenCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(script.size()));
}
BENCHMARK(BM_Tokenise)->Unit(benchmark::kMillisecond);

void BM_TokeniseAndReadEveryToken(benchmark::State& state) {
  const std::string& script = LargeScript();
  advrun::CTextReader reader;
  for (auto _ : state) {
    reader.OpenBytes("SCP\\bench.scp", script);
    // Reads until the reader returns the "EOF" token, which marks the end of the tokens.
    while (reader.ReadToken() != "EOF") {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(script.size()));
}
BENCHMARK(BM_TokeniseAndReadEveryToken)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return advrun::RunBenchmarksWithRatio(argc, argv, "BM_PackageEntryRead", "BM_PlainFileRead",
                                        "package entry read / plain read of the same 2 MiB");
}
