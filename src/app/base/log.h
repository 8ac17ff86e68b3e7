#pragma once
// The in-memory diagnostic log. Lines are CP932 text in the form "[source : line] message\n"; they
// stay in memory until Dump appends them, scrambled with the package byte transform, to the dated
// log file on request at exit. With echo on (--log-stderr) every line is also printed to stderr in
// UTF-8 the moment it is added.
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

enum LogLevel { kLogDetail = 0, kLogInfo = 1, kLogError = 2 };

class CLog {
 public:
  // Formats "[%s : %d] %s" (at most 1023 bytes) and adds it.
  void LogEx(int level, std::string_view message, std::string_view source, int line);
  // LogEx with an empty source and line 0.
  void Log(int level, std::string_view message);
  // Appends a line; a line feed is added unless the text has one after its first character.
  void Add(std::string_view text);
  // Appends all lines, each scrambled with the package byte transform, to `path` and removes them.
  // False (lines kept) when the file cannot be opened.
  bool Dump(const std::string& path);

  void SetEchoToStderr(bool echo);
  // A copy of the lines held now (for tests and the history of a run).
  std::vector<std::string> Lines() const;
  void Clear();

 private:
  mutable std::mutex mutex_;  // sound and movie threads may log too
  std::deque<std::string> lines_;
  bool echo_ = false;
};

// The process-wide log.
CLog& AppLog();

// Shorthands for the common calls on the process-wide log.
inline void LogLine(int level, std::string_view message) { AppLog().Log(level, message); }
inline void LogAt(int level, std::string_view message, std::string_view source, int line) {
  AppLog().LogEx(level, message, source, line);
}

// The dated log file name "%s_20%02d%02d%02d.log" for a prefix and a local date.
std::string DatedLogFileName(std::string_view prefix, int yearSince1900, int month1to12, int day);

}  // namespace advrun
