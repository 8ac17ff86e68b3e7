#pragma once
// One run of a child program for the soak: its exit, its output and the peak of its resident
// memory, with a time limit that tells a hang from a slow run.
#include <string>
#include <vector>

namespace advrun::soak {

struct ChildRun {
  bool started = false;
  int exitCode = -1;  // 0-255; -1 when killed by a signal or not started
  int signal = 0;
  bool timedOut = false;
  long maxRssKb = 0;  // the child's peak resident set, from wait4's resource usage
  double seconds = 0;
  std::string out;
  std::string err;
};

// Runs argv[0] with argv, without a display, its output in files below `scratchDir`; killed after
// `timeoutSeconds`. With `workingDir` the child runs there (exit code 126 when it cannot).
ChildRun RunChild(const std::vector<std::string>& argv, const std::string& scratchDir,
                  int timeoutSeconds, const std::string& workingDir = "");

}  // namespace advrun::soak
