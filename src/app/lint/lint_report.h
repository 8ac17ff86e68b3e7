#pragma once
// The findings of a lint run: "FILE:LINE: message" lines in UTF-8. Errors are what the running
// game would log as a failure or silently get wrong; warnings are what works here but is fragile
// (a file name that matches only when letter case is ignored).
#include <string>
#include <vector>

namespace advrun {

struct LintFinding {
  std::string file;  // as the game names it, UTF-8, with "/" separators
  int line = 0;
  std::string message;  // UTF-8
  bool error = true;
};

class LintReport {
 public:
  // `message` is UTF-8; script names and tokens are CP932 and are converted by the callers.
  void Error(std::string_view file, int line, std::string message);
  void Warning(std::string_view file, int line, std::string message);

  const std::vector<LintFinding>& Findings() const { return findings_; }
  int ErrorCount() const;
  // One line per finding, in the order found.
  std::string Text() const;

 private:
  std::vector<LintFinding> findings_;
};

// A CP932 game name ("SCP\start.scp") as the report shows it: UTF-8 with "/" separators.
std::string ShownName(std::string_view gameName);

}  // namespace advrun
