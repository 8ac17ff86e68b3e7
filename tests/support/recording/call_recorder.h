#pragma once
// Shared by the recording implementations of the interpreter's ports: each call is kept as a line
// of text (for assertions in tests) and, when the recorder stands in for a missing subsystem in a
// headless run, also written to the log so the run shows what the script asked for.
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

class CallRecorder {
 public:
  explicit CallRecorder(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetLogCalls(bool logCalls) { logCalls_ = logCalls; }
  const std::vector<std::string>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // True when some recorded call starts with `text`.
  bool HasCall(std::string_view text) const;

 protected:
  void Record(std::string call);

 private:
  // Long fuzz and benchmark runs must not grow without bound: older calls are dropped.
  static constexpr std::size_t kMaxCalls = 4096;

  std::string prefix_;
  bool logCalls_ = false;
  std::vector<std::string> calls_;
};

}  // namespace advrun
