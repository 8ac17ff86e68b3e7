#pragma once
// A package file ("PACK"): a scrambled index of named entries followed by their scrambled data.
// The index is read once by Open; every ReadEntry reopens the file, so reads are safe from any
// thread once the package is open. Names match after upper-casing a-z only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

inline constexpr int kPackRecordSize = 136;
inline constexpr int kPackNameSize = 128;

class CPackFile {
 public:
  struct Entry {
    std::string name;  // upper-cased
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
  };

  // Loads the index. False when the file cannot be opened, is not a package, or its index is
  // damaged (truncated, absurd count, a record outside the file, a name without terminator).
  bool Open(const std::string& fileName);
  // Size of the entry, or -1 when absent.
  int GetEntrySize(std::string_view name) const;
  // Reads and unscrambles the whole entry into `dest` (at least GetEntrySize bytes). Returns the
  // size, or -1 when absent or when reading failed after the retries.
  int ReadEntry(std::string_view name, void* dest) const;
  // Convenience: the entry's bytes, or false.
  bool ReadEntry(std::string_view name, std::vector<std::uint8_t>& out) const;

  const std::string& Path() const { return path; }
  const std::map<std::string, Entry>& Entries() const { return entries; }
  int EntryCount() const { return entryCount; }

  // Name folding of the package: every byte in a-z becomes upper case, nothing else changes.
  static std::string UpperName(std::string_view name);

  // The delay between retries; tests replace it so failing reads do not take 11 seconds.
  static void SetRetrySleepForTesting(std::function<void(int ms)> sleep);

 private:
  std::string path;
  std::string unused;
  std::map<std::string, Entry> entries;
  int entryCount = 0;
};

// The four packages of the game, opened once at start-up.
struct GamePackages {
  CPackFile system;
  CPackFile bg;
  CPackFile chr;
  CPackFile thumb;
};

}  // namespace advrun
