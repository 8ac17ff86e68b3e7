// The soak: the demo game played headless by the real advrun on 20,000 frames of seeded random
// input (clicks, right clicks, keys of every screen, the wheel, held Ctrl). Any crash, hang or
// non-zero exit fails, and so does memory that keeps growing after frame 10,000: the run's peak
// resident memory against the peak of the same input replayed up to frame 10,000.
#include <gtest/gtest.h>

#include "soak_input/soak_run.h"

namespace advrun::soak {
namespace {

TEST(SoakTest, DemoSurvivesTwentyThousandFramesOfRandomInput) {
#ifdef ADVRUN_THREAD_SANITIZER_BUILD
  // A ThreadSanitizer build runs a frame some fifty times slower: the 20,000 frames would take a
  // quarter of an hour. The release and AddressSanitizer builds (make test, make soak) run it.
  GTEST_SKIP() << "the soak runs in the release and AddressSanitizer builds";
#endif
  SoakOptions options;
  options.advrun = ADVRUN_EXE;
  options.gameDir = ADVRUN_DEMO_GAME_DIR;
  options.seed = 20261213;
  options.frames = 20000;
  options.timeoutSeconds = 240;
  options.memoryLimitKb = 10 * 1024;
  const SoakResult result = RunSoak(options);
  for (const SoakSegment& s : result.segments) {
    std::printf("segment %llu: %lld of %lld frames, %.1f s, peak %ld kB, baseline %ld kB\n",
                static_cast<unsigned long long>(s.segment), static_cast<long long>(s.framesRun),
                static_cast<long long>(s.framesPlanned), s.seconds, s.maxRssKb, s.baselineRssKb);
  }
  EXPECT_TRUE(result.passed) << result.failure;
  EXPECT_EQ(result.framesRun, options.frames);
  EXPECT_TRUE(result.memoryChecked) << "no run of the seed lasted long enough to measure memory";
}

}  // namespace
}  // namespace advrun::soak
