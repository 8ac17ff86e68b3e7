#include "app/base/log.h"

#include <cstdio>
#include <cstring>

#include "platform/core/text/encoding.h"
#include "storage/byte_transform.h"

namespace advrun {

void CLog::LogEx(int level, std::string_view message, std::string_view source, int line) {
  (void)level;  // the level is a convention of the callers; it does not change what is stored
  std::string formatted = "[";
  formatted.append(source);
  formatted += " : ";
  formatted += std::to_string(line);
  formatted += "] ";
  formatted.append(message);
  if (formatted.size() > 1023) formatted.resize(1023);
  Add(formatted);
}

void CLog::Log(int level, std::string_view message) { LogEx(level, message, "", 0); }

void CLog::Add(std::string_view text) {
  std::string line(text);
  // A line feed is added unless the text already holds one after its first character.
  if (line.size() < 2 || line.find('\n', 1) == std::string::npos) line += '\n';
  std::lock_guard<std::mutex> lock(mutex_);
  if (echo_) {
    std::string utf8 = Cp932ToUtf8(line);
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    std::fflush(stderr);
  }
  heldBytes_ += line.size();
  lines_.push_back(std::move(line));
  while (heldBytes_ > byteBudget_ && lines_.size() > 1) {
    heldBytes_ -= lines_.front().size();
    lines_.pop_front();
    ++droppedLines_;
  }
}

bool CLog::Dump(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  if (droppedLines_ > 0) {
    lines_.push_front("[ : 0] ... " + std::to_string(droppedLines_) +
                      " earlier log lines dropped ...\n");
    droppedLines_ = 0;
  }
  heldBytes_ = 0;
  while (!lines_.empty()) {
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    // A dumped line passes through a 2048-byte work buffer; a longer one (only possible through a
    // direct Add) is cut there but keeps its line end so the next line still starts on its own.
    if (line.size() > 2047) {
      line.resize(2046);
      line += '\n';
    }
    // The inline byte form keeps the log free of a link dependency on the storage library,
    // which itself logs.
    for (char& c : line) c = static_cast<char>(EncodeLogByte(static_cast<std::uint8_t>(c)));
    std::fwrite(line.data(), 1, line.size(), file);
  }
  std::fclose(file);
  return true;
}

void CLog::SetEchoToStderr(bool echo) {
  std::lock_guard<std::mutex> lock(mutex_);
  echo_ = echo;
}

std::vector<std::string> CLog::Lines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

void CLog::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
  heldBytes_ = 0;
  droppedLines_ = 0;
}

std::size_t CLog::HeldBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return heldBytes_;
}

std::uint64_t CLog::DroppedLines() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return droppedLines_;
}

CLog& AppLog() {
  static CLog log;
  return log;
}

std::string DatedLogFileName(std::string_view prefix, int yearSince1900, int month1to12, int day) {
  char buffer[160];
  std::string p(prefix.substr(0, 103));
  std::snprintf(buffer, sizeof(buffer), "%s_20%02d%02d%02d.log", p.c_str(),
                (yearSince1900 - 100) % 100, month1to12 % 100, day % 100);
  return buffer;
}

}  // namespace advrun
