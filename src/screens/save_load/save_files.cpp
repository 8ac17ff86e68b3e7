/*
 * Builds slot file names and moves SAVEDATA records between memory and disk. Reads check the file
 * size and the leading version before copying, writes go through the atomic writer, and
 * SaveRecordTime reads the file's modification time.
 */
#include "screens/save_load/save_files.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "platform/core/fs/game_files.h"

namespace advrun {

std::string SaveRecordName(int slot) { return "SAVE\\" + std::to_string(slot) + ".dat"; }
std::string SaveThumbnailName(int slot) { return "SAVE\\" + std::to_string(slot) + ".bmp"; }

SaveReadResult DecodeSaveRecord(std::span<const std::uint8_t> bytes, SAVEDATA* record) {
  // The size is checked before the version is read, so the four-byte copy never reads past a short
  // buffer.
  if (bytes.size() != sizeof(SAVEDATA)) return SaveReadResult::kWrongSize;
  std::int32_t version = 0;
  std::memcpy(&version, bytes.data(), sizeof(version));
  if (version != kSaveDataVersion) return SaveReadResult::kWrongVersion;
  std::memcpy(record, bytes.data(), sizeof(SAVEDATA));
  return SaveReadResult::kOk;
}

SaveReadResult ReadSaveRecord(int slot, SAVEDATA* record) {
  const auto path = fs::ResolveGameFile(SaveRecordName(slot));
  if (!path) return SaveReadResult::kMissing;
  // A slot file far larger than a record is not read whole: it is foreign anyway.
  std::error_code error;
  const auto size = std::filesystem::file_size(*path, error);
  // A size that cannot be read is reported as missing, like an absent file.
  if (error) return SaveReadResult::kMissing;
  if (size != sizeof(SAVEDATA)) return SaveReadResult::kWrongSize;
  const auto bytes = fs::ReadWholeFile(*path);
  if (!bytes) return SaveReadResult::kMissing;
  return DecodeSaveRecord(*bytes, record);
}

bool WriteSaveRecord(int slot, const SAVEDATA& record) {
  const auto path = fs::GameFilePathForWrite(SaveRecordName(slot));
  // Without a writable path the write fails before any file is touched.
  return path && fs::WriteFileAtomic(*path, &record, sizeof(record));
}

std::optional<std::time_t> SaveRecordTime(int slot) {
  const auto path = fs::ResolveGameFile(SaveRecordName(slot));
  if (!path) return std::nullopt;
  struct stat status {};
  if (::stat(path->c_str(), &status) != 0) return std::nullopt;
  return status.st_mtime;
}

}  // namespace advrun
