#pragma once
// Runs the built advrun as a child process and collects its exit code, stdout and stderr.
#include <string>
#include <vector>

namespace advrun::testing {

struct RunResult {
  int exitCode = -1;  // 0-255 as the shell shows it; -1 when killed or not started
  int signal = 0;     // the signal that ended it, if any
  bool timedOut = false;
  std::string out;
  std::string err;
};

// `args` without the program name; the child runs in `workingDir` (empty: the current one) and is
// killed after `timeoutSeconds`.
RunResult RunAdvrun(const std::vector<std::string>& args, const std::string& workingDir = "",
                    int timeoutSeconds = 60);

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

}  // namespace advrun::testing
