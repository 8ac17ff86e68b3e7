// The soak driver's rules, with small shell programs standing in for advrun: a game that quits
// early is started again on the next segment until the budget is spent; a bad exit, a signal, a
// sanitizer report or a hang fails and names the seed and segment.
#include "soak_input/soak_run.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace advrun::soak {
namespace {

namespace fs = std::filesystem;

class SoakRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "soak-run-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "game");
    std::ofstream(root_ / "game" / "system.pkd") << "pkd";
    std::ofstream(root_ / "game" / "system.dat") << "old settings";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A program called as advrun is: --game DIR --headless --frames N --input FILE --report-frames.
  SoakOptions Program(const std::string& body) {
    const fs::path path = root_ / "fake_advrun.sh";
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    SoakOptions options;
    options.advrun = path.string();
    options.gameDir = (root_ / "game").string();
    options.seed = 77;
    options.frames = 10000;
    options.timeoutSeconds = 2;
    return options;
  }

  fs::path root_;
};

TEST_F(SoakRunTest, AGameThatQuitsEarlyIsStartedAgainOnTheNextSegment) {
  // Quits after 3000 frames; the folder carries no settings of earlier plays.
  const SoakResult result =
      RunSoak(Program("test -e \"$2/system.dat\" && exit 9\n"
                      "n=$5; [ \"$n\" -gt 3000 ] && n=3000; grep -q \"segment\" \"$7\" || exit 8\n"
                      "echo \"frames run: $n\""));
  ASSERT_TRUE(result.passed) << result.failure;
  EXPECT_EQ(result.framesRun, 10000);
  ASSERT_EQ(result.segments.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(result.segments[i].segment, i);
    EXPECT_EQ(result.segments[i].framesPlanned, 10000 - 3000 * static_cast<std::int64_t>(i));
  }
  EXPECT_EQ(result.segments.back().framesRun, 1000);
}

TEST_F(SoakRunTest, FaultsFailAndNameTheSeedAndSegment) {
  const struct {
    const char* body;
    const char* reason;
  } cases[] = {
      {"echo \"frames run: $5\"; exit 3", "exited with code 3"},
      {"kill -SEGV $$", "killed by signal 11"},
      {"echo 'ERROR: AddressSanitizer: heap-use-after-free' >&2; echo \"frames run: $5\"",
       "sanitizer"},
      {"echo 'x.cpp:3:5: runtime error: signed integer overflow' >&2; echo \"frames run: $5\"",
       "sanitizer"},
      {"exec sleep 30", "hung"},
      {"exit 0", "reported -1 frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const SoakResult result = RunSoak(Program(c.body));
    EXPECT_FALSE(result.passed);
    EXPECT_NE(result.failure.find(c.reason), std::string::npos) << result.failure;
    EXPECT_NE(result.failure.find("segment 0 of seed 77"), std::string::npos) << result.failure;
  }
}

TEST_F(SoakRunTest, MemoryThatKeepsGrowingAfterTheBaselineFrameFails) {
  // Resident memory in proportion to the frames run (dd's block buffer): 10 kB a frame adds 20 MB
  // between frames 2000 and 4000, 1 kB a frame only 2 MB.
  for (const int kbPerFrame : {10, 1}) {
    SCOPED_TRACE(kbPerFrame);
    SoakOptions options = Program(
        "echo \"frames run: $5\"\n"
        "exec dd if=/dev/zero of=/dev/null bs=$(( $5 * " +
        std::to_string(kbPerFrame) + " ))k count=1 2>/dev/null");
    options.frames = 4000;
    options.memoryFromFrame = 2000;
    options.memoryMinSpan = 1000;
    options.memoryLimitKb = 10 * 1024;
    const SoakResult result = RunSoak(options);
    EXPECT_TRUE(result.memoryChecked);
    EXPECT_EQ(result.passed, kbPerFrame == 1) << result.failure;
    if (kbPerFrame == 10) {
      EXPECT_NE(result.failure.find("memory grew"), std::string::npos) << result.failure;
    }
  }
}

}  // namespace
}  // namespace advrun::soak
