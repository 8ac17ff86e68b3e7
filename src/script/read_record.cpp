/*
 * Keeps a map from script name to the highest line reached, and converts it to and from text.dat.
 * Each record in that file holds 36 bytes, each byte XORed with the same mask. Loading merges
 * records into the map, and saving rebuilds the whole file in map key order and replaces it
 * atomically.
 */
#include "script/read_record.h"

#include <cstring>
#include <vector>

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

const std::string& LostMessage() {
  static const std::string kText = Sjis("text.datのopenに失敗しました。既読データーが失われます。");
  return kText;
}

}  // namespace

void ReadRecord::RecordReadLine(std::string_view fileName, int line) {
  // operator[] first creates a 0 entry, so even a line of 0 or less adds the script to the record.
  std::int32_t& entry = readRecord[std::string(fileName)];
  if (line > entry) entry = line;
}

int ReadRecord::GetReadLine(std::string_view fileName) { return readRecord[std::string(fileName)]; }

bool ReadRecord::LoadReadRecord(const std::filesystem::path& gameDir) {
  const auto path = fs::ResolveGameFile(kReadRecordFileName, gameDir);
  const auto bytes = path ? fs::ReadWholeFile(*path) : std::nullopt;
  if (!bytes) {
    LogLine(kLogError, LostMessage());
    readRecord.clear();
    return false;
  }
  // A trailing partial record is ignored: a 75-byte file yields two records. Entries already in
  // the map that the file lacks are kept.
  const std::size_t count = bytes->size() / kReadRecordSize;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t record[kReadRecordSize];
    std::memcpy(record, bytes->data() + i * kReadRecordSize, kReadRecordSize);
    for (auto& b : record) b ^= kReadRecordMask;
    const char* name = reinterpret_cast<const char*>(record);
    // The name ends at the first zero byte, or takes all 32 bytes when there is none.
    const void* end = std::memchr(name, 0, 32);
    const std::size_t nameLength = end ? static_cast<const char*>(end) - name : 32;
    std::int32_t line;
    // The line count is read in native byte order from bytes 32 to 35.
    std::memcpy(&line, record + 32, sizeof(line));
    readRecord[std::string(name, nameLength)] = line;
  }
  return true;
}

bool ReadRecord::SaveReadRecord(const std::filesystem::path& gameDir) const {
  std::vector<std::uint8_t> out;
  out.reserve(readRecord.size() * kReadRecordSize);
  for (const auto& [name, line] : readRecord) {
    if (name.size() > kReadRecordMaxName) {
      LogLine(kLogError, "text.dat: script name too long to store (" + name + ")");
      continue;
    }
    // The record is zero-initialised, so a name of at most 31 bytes always leaves its terminator
    // and zero padding.
    std::uint8_t record[kReadRecordSize] = {};
    std::memcpy(record, name.data(), name.size());
    std::memcpy(record + 32, &line, sizeof(line));
    for (auto b : record) out.push_back(b ^ kReadRecordMask);
  }
  const auto path = fs::GameFilePathForWrite(kReadRecordFileName, gameDir);
  if (!path || !fs::WriteFileAtomic(*path, out.data(), out.size())) {
    LogLine(kLogError, LostMessage());
    return false;
  }
  return true;
}

}  // namespace advrun
