#pragma once
// The in-memory diagnostic log. Lines are CP932 text in the form "[source : line] message\n"; they
// stay in memory until Dump appends them, each byte passed through the package byte transform
// (add, then exclusive-or), to the dated log file on request at exit. With echo on
// (--log-stderr) every line is also printed to stderr in UTF-8 the moment it is added.
//
// The lines held are kept within a byte budget: a script that loops without waiting logs tens of
// thousands of lines a frame, and the game never empties the log before the end. Past the budget
// the oldest whole lines are dropped and counted, and the dump says how many.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

enum LogLevel { kLogDetail = 0, kLogInfo = 1, kLogError = 2 };

// The bytes of log text held in memory at most (the dump of a long run keeps its newest 4 MiB).
inline constexpr std::size_t kLogByteBudget = 4u * 1024 * 1024;

class CLog {
 public:
  explicit CLog(std::size_t byteBudget = kLogByteBudget) : byteBudget_(byteBudget) {}

  // Formats "[%s : %d] %s" (at most 1023 bytes) and adds it.
  void LogEx(int level, std::string_view message, std::string_view source, int line);
  // LogEx with an empty source and line 0.
  void Log(int level, std::string_view message);
  // Appends a line; a line feed is added unless the text has one after its first character. When
  // the lines then hold more than the budget, the oldest are dropped (the newest line stays).
  void Add(std::string_view text);
  // Appends all lines, each byte passed through the package byte transform, to `path` and removes
  // them. When lines were dropped, a line "[ : 0] ... N earlier log lines dropped ..." comes first.
  // False (lines and count kept) when the file cannot be opened.
  bool Dump(const std::string& path);

  void SetEchoToStderr(bool echo);
  // A copy of the lines held now (for tests and the history of a run).
  std::vector<std::string> Lines() const;
  void Clear();
  // The bytes of the lines held now, and how many lines were dropped since the last dump.
  std::size_t HeldBytes() const;
  std::uint64_t DroppedLines() const;

 private:
  mutable std::mutex mutex_;  // sound and movie threads may log too
  std::deque<std::string> lines_;
  std::size_t heldBytes_ = 0;
  std::uint64_t droppedLines_ = 0;
  std::size_t byteBudget_;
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
