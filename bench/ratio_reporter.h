#pragma once
// A console reporter that also prints one benchmark's time over another's, real and CPU: the
// figure a speed target is stated in. With repetitions the mean stands for a benchmark; without,
// its single run does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace advrun {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints "<label>: R (real time), R (CPU)" for numerator / denominator after the runs.
  RatioReporter(std::string numerator, std::string denominator, std::string label)
      : numerator_(std::move(numerator)),
        denominator_(std::move(denominator)),
        label_(std::move(label)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (run.run_type == Run::RT_Iteration || mean) {
        times_[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
  }

  void PrintRatio() const {
    auto top = times_.find(numerator_);
    auto bottom = times_.find(denominator_);
    if (top == times_.end() || bottom == times_.end()) return;
    if (bottom->second.first <= 0 || bottom->second.second <= 0) return;
    std::printf("%s: %.2f (real time), %.2f (CPU)\n", label_.c_str(),
                top->second.first / bottom->second.first,
                top->second.second / bottom->second.second);
  }

 private:
  std::string numerator_, denominator_, label_;
  std::map<std::string, std::pair<double, double>> times_;  // real, CPU
};

// The main of a benchmark program with one speed target: runs the benchmarks asked for, then
// prints numerator / denominator under `label`. Returns the program's exit code.
inline int RunBenchmarksWithRatio(int argc, char** argv, const std::string& numerator,
                                  const std::string& denominator, const std::string& label) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(numerator, denominator, label);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio();
  benchmark::Shutdown();
  return 0;
}

}  // namespace advrun
