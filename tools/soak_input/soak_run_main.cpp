// soak_run: plays advrun headless on random input (see soak_run.h) and says how it went.
//   soak_run --advrun EXE --game DIR [--seed N] [--frames N] [--timeout S] [--memory-limit-mb MB]
// Without --seed a random seed is drawn; it is printed first, so a failing run can be replayed.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "soak_input/soak_run.h"

namespace {

// Exit code 2 marks a usage error, apart from 1 for a failed soak.
int Usage() {
  std::fprintf(stderr,
               "usage: soak_run --advrun EXE --game DIR [--seed N] [--frames N] [--timeout S] "
               "[--memory-limit-mb MB]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  advrun::soak::SoakOptions options;
  bool seeded = false;
  // Every option takes a value, so i moves past the flag and its value; a flag in the last
  // position is a usage error.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    if (arg == "--advrun") {
      options.advrun = value;
    } else if (arg == "--game") {
      options.gameDir = value;
    } else if (arg == "--seed") {
      options.seed = std::strtoull(value, nullptr, 10);
      seeded = true;
    } else if (arg == "--frames") {
      options.frames = std::strtoll(value, nullptr, 10);
    } else if (arg == "--timeout") {
      options.timeoutSeconds = std::atoi(value);
    } else if (arg == "--memory-limit-mb") {
      // 64 MB becomes 65536 kB; 0 or text that is not a number leaves the memory check off.
      options.memoryLimitKb = std::atol(value) * 1024;
    } else {
      return Usage();
    }
  }
  // The executable and game folder are required, and the budget must be positive.
  if (options.advrun.empty() || options.gameDir.empty() || options.frames <= 0) return Usage();
  // A drawn seed is kept below one billion.
  if (!seeded) options.seed = std::random_device{}() % 1000000000u;
  // Printed and flushed before the soak starts, so the seed stays visible even if the run later
  // hangs or crashes.
  std::printf("soak: seed %llu, %lld frames (replay: make soak SEED=%llu)\n",
              static_cast<unsigned long long>(options.seed), static_cast<long long>(options.frames),
              static_cast<unsigned long long>(options.seed));
  std::fflush(stdout);

  const auto result = advrun::soak::RunSoak(options, [](const advrun::soak::SoakSegment& s) {
    std::printf("soak: segment %llu ran %lld of %lld frames in %.1f s, peak memory %ld kB",
                static_cast<unsigned long long>(s.segment), static_cast<long long>(s.framesRun),
                static_cast<long long>(s.framesPlanned), s.seconds, s.maxRssKb);
    // The baseline is printed only when it was measured, because it stays 0 otherwise.
    if (s.baselineRssKb) std::printf(" (%ld kB up to the baseline frame)", s.baselineRssKb);
    std::printf("\n");
    std::fflush(stdout);
  });
  // The failure text already names the seed and segment to replay.
  if (!result.passed) {
    std::printf("soak: FAILED: %s\n", result.failure.c_str());
    return 1;
  }
  std::printf("soak: passed, %lld frames (seed %llu)\n", static_cast<long long>(result.framesRun),
              static_cast<unsigned long long>(options.seed));
  return 0;
}
