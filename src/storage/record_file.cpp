#include "storage/record_file.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"

namespace advrun {

RecordReadResult ReadRecordFile(std::string_view name, const std::filesystem::path& gameDir,
                                void* dest, std::size_t size) {
  auto path = fs::ResolveGameFile(name, gameDir);
  if (!path) return RecordReadResult::kAbsent;
  // The size is checked before reading so that a damaged or foreign file of any length is never
  // loaded into memory, and a short file never leaves a half-updated record behind.
  std::error_code ec;
  const std::uintmax_t actual = std::filesystem::file_size(*path, ec);
  if (ec) {
    LogLine(kLogError, std::string(name) + ": cannot be read (" + ec.message() + ")");
    return RecordReadResult::kUnreadable;
  }
  if (actual != size) {
    LogLine(kLogError, std::string(name) + ": " + std::to_string(actual) + " bytes instead of " +
                           std::to_string(size) + "; the file is ignored");
    return RecordReadResult::kWrongSize;
  }
  auto bytes = fs::ReadWholeFile(*path);
  if (!bytes || bytes->size() != size) {
    LogLine(kLogError, std::string(name) + ": cannot be read");
    return RecordReadResult::kUnreadable;
  }
  std::memcpy(dest, bytes->data(), size);
  return RecordReadResult::kOk;
}

bool WriteRecordFile(std::string_view name, const std::filesystem::path& gameDir, const void* data,
                     std::size_t size) {
  auto path = fs::GameFilePathForWrite(name, gameDir);
  if (!path || !fs::WriteFileAtomic(*path, data, size)) {
    LogLine(kLogError, std::string(name) + ": cannot be written; the previous file is kept");
    return false;
  }
  return true;
}

}  // namespace advrun
