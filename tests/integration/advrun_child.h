#pragma once
// The built advrun as a running child process that a test can watch and signal: wait for a line on
// its stderr, send it a signal (or SIGKILL), then collect how it ended.
#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

#include "integration/run_advrun.h"

namespace advrun::testing {

class AdvrunChild {
 public:
  // Starts advrun with `args` (without the program name); `env` pairs are set in the child only.
  explicit AdvrunChild(const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env = {});
  ~AdvrunChild();  // kills the child if it still runs
  AdvrunChild(const AdvrunChild&) = delete;
  AdvrunChild& operator=(const AdvrunChild&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits until stderr holds `text`; false when the child ended or the time ran out first.
  bool WaitForStderr(const std::string& text, int timeoutMs);
  void Signal(int signal);
  // Waits for the end; a child still running after `timeoutSeconds` is killed (timedOut).
  RunResult Wait(int timeoutSeconds);

 private:
  bool Reap(bool block);

  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string dir_;
};

}  // namespace advrun::testing
