/*
 * Collects findings in the order they are added, converting each file name to its shown form at
 * that point. Renders them as 'FILE:LINE: message' lines, with warnings marked by 'warning: '
 * after the line number.
 */
#include "app/lint/lint_report.h"

#include <algorithm>

#include "platform/core/text/encoding.h"

namespace advrun {

void LintReport::Error(std::string_view file, int line, std::string message) {
  findings_.push_back({ShownName(file), line, std::move(message), true});
}

void LintReport::Warning(std::string_view file, int line, std::string message) {
  findings_.push_back({ShownName(file), line, std::move(message), false});
}

// Only findings flagged as errors are counted; warnings never raise it.
int LintReport::ErrorCount() const {
  return static_cast<int>(std::count_if(findings_.begin(), findings_.end(),
                                        [](const LintFinding& f) { return f.error; }));
}

std::string LintReport::Text() const {
  std::string text;
  for (const LintFinding& finding : findings_) {
    text += finding.file + ":" + std::to_string(finding.line) + ": ";
    if (!finding.error) text += "warning: ";
    text += finding.message + "\n";
  }
  return text;
}

// Converting first keeps a 0x5C trail byte of a CP932 double-byte character from being taken for a
// separator; 'SCP\start.scp' becomes 'SCP/start.scp'.
std::string ShownName(std::string_view gameName) {
  std::string shown = Cp932ToUtf8(gameName);
  std::replace(shown.begin(), shown.end(), '\\', '/');
  return shown;
}

}  // namespace advrun
