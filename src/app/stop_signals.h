#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a service manager, Ctrl+C in a terminal) end the game the
// way the close box does, so the read-text record is saved. The handler only sets a flag; the main
// loop looks at it once per frame and does the work outside the handler.
#include <csignal>

namespace advrun {

class StopSignals {
 public:
  // Installs the handlers; the previous ones come back when the object goes.
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // True once one of the signals arrived since the handlers were installed.
  bool Received() const;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction previous_[3] = {};
};

}  // namespace advrun
