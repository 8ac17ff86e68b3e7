#pragma once
// The soak run: advrun played headless on random input until a frame budget is spent. A run that
// ends by the game's own quit before its budget is followed by another on the next segment's input,
// in the same game folder (saves and settings carry over, as for a player who starts again).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace advrun::soak {

struct SoakOptions {
  std::string advrun;   // the executable
  std::string gameDir;  // the game folder; the soak plays a copy of its game files
  std::uint64_t seed = 1;
  std::int64_t frames = 20000;  // the budget over all runs
  int timeoutSeconds = 300;     // per run: longer means it hangs
  // Memory: a run that reaches memoryFromFrame + memoryMinSpan frames is played again up to
  // memoryFromFrame; the two peaks may differ by no more than memoryLimitKb. 0 skips the check
  // (sanitizer builds: AddressSanitizer's quarantine grows by design).
  std::int64_t memoryFromFrame = 10000;
  std::int64_t memoryMinSpan = 5000;
  long memoryLimitKb = 0;
};

struct SoakSegment {
  std::uint64_t segment = 0;
  std::int64_t framesPlanned = 0;
  std::int64_t framesRun = 0;
  long maxRssKb = 0;
  double seconds = 0;
  long baselineRssKb = 0;  // the peak up to memoryFromFrame, when measured
};

struct SoakResult {
  bool passed = false;
  std::string failure;  // why not, with the seed and the segment to replay
  std::vector<SoakSegment> segments;
  std::int64_t framesRun = 0;
  bool memoryChecked = false;
};

// Plays the soak; `progress` (optional) hears of every finished run.
SoakResult RunSoak(const SoakOptions& options,
                   const std::function<void(const SoakSegment&)>& progress = {});

}  // namespace advrun::soak
