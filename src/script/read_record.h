#pragma once
// The read-text record: for every script, the highest line the player has reached. Skip mode
// passes a page only when its line is below the recorded one. Stored in text.dat as 36-byte
// records (32-byte zero-terminated name, int32 line), every byte XOR-masked, in name order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace advrun {

constexpr std::size_t kReadRecordSize = 36;
constexpr std::size_t kReadRecordMaxName = 31;  // the 32-byte name field keeps its terminator
constexpr std::uint8_t kReadRecordMask = 0xA5;
inline constexpr char kReadRecordFileName[] = "text.dat";

class ReadRecord {
 public:
  // The entry for the script becomes the larger of its value and `line`.
  void RecordReadLine(std::string_view fileName, int line);
  // The recorded line, 0 for a script never read. Like every lookup of the record it creates the
  // entry (with 0), so the entry is written to text.dat from then on.
  int GetReadLine(std::string_view fileName);

  // Reads text.dat of the game folder `gameDir`, found whatever the letter case of its name. A
  // missing or unreadable file logs the "read data is lost" message, empties the record and
  // returns false.
  bool LoadReadRecord(const std::filesystem::path& gameDir = ".");
  // Replaces text.dat atomically: the file that exists under any letter case (TEXT.DAT from
  // Windows media), else a new text.dat. Names longer than 31 bytes cannot be stored whole and a
  // cut name could match another script, so such entries are left out with a log line.
  bool SaveReadRecord(const std::filesystem::path& gameDir = ".") const;

  const std::map<std::string, std::int32_t>& Entries() const { return readRecord; }
  void Clear() { readRecord.clear(); }

 private:
  std::map<std::string, std::int32_t> readRecord;
};

}  // namespace advrun
