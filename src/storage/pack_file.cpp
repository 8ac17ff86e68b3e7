#include "storage/pack_file.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/base/log.h"
#include "storage/byte_transform.h"

namespace advrun {
namespace {

void DefaultSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::function<void(int)>& RetrySleep() {
  static std::function<void(int)> sleep = DefaultSleep;
  return sleep;
}

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void LogDamaged(const std::string& path, const std::string& why) {
  LogLine(kLogError, "package " + path + ": " + why);
}

// A file handle closed on every path out of a scope.
struct File {
  std::FILE* f = nullptr;
  explicit File(const std::string& path) : f(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (f) std::fclose(f);
  }
  void Close() {
    if (f) std::fclose(f);
    f = nullptr;
  }
};

}  // namespace

std::string CPackFile::UpperName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return upper;
}

void CPackFile::SetRetrySleepForTesting(std::function<void(int ms)> sleep) {
  RetrySleep() = sleep ? std::move(sleep) : std::function<void(int)>(DefaultSleep);
}

bool CPackFile::Open(const std::string& fileName) {
  path = fileName;
  entries.clear();
  entryCount = 0;
  File file(path);
  if (!file.f) return false;

  std::uint8_t header[8];
  const size_t headerBytes = std::fread(header, 1, 8, file.f);
  if (headerBytes < 4 || std::memcmp(header, "PACK", 4) != 0) {
    LogDamaged(path, "not a package (no PACK signature)");
    return false;
  }
  if (headerBytes < 8) {
    LogDamaged(path, "header cut short");
    return false;
  }
  entryCount = static_cast<std::int32_t>(ReadLe32(header + 4));

  if (std::fseek(file.f, 0, SEEK_END) != 0) return false;
  long fileSize = std::ftell(file.f);
  if (fileSize < 8 || std::fseek(file.f, 8, SEEK_SET) != 0) return false;

  // The index must fit in the file before anything is allocated for it.
  if (entryCount < 0) {
    LogDamaged(path, "negative entry count " + std::to_string(entryCount));
    entryCount = 0;
    return false;
  }
  const std::uint64_t indexBytes = static_cast<std::uint64_t>(entryCount) * kPackRecordSize;
  if (8 + indexBytes > static_cast<std::uint64_t>(fileSize)) {
    LogDamaged(path, "index of " + std::to_string(entryCount) + " entries runs past the end");
    entryCount = 0;
    return false;
  }

  std::vector<std::uint8_t> index(static_cast<size_t>(indexBytes));
  if (!index.empty() && std::fread(index.data(), 1, index.size(), file.f) != index.size()) {
    LogDamaged(path, "index cannot be read");
    entryCount = 0;
    return false;
  }
  UnscrambleBytes(index.data(), index.size());

  std::map<std::string, Entry> loaded;
  for (int i = 0; i < entryCount; ++i) {
    const std::uint8_t* record = index.data() + static_cast<size_t>(i) * kPackRecordSize;
    const void* terminator = std::memchr(record, 0, kPackNameSize);
    if (!terminator) {
      LogDamaged(path, "entry " + std::to_string(i) + " has a name without terminator");
      entryCount = 0;
      return false;
    }
    Entry entry;
    entry.name = UpperName(std::string_view(reinterpret_cast<const char*>(record),
                                            static_cast<const std::uint8_t*>(terminator) - record));
    entry.size = ReadLe32(record + 128);
    entry.offset = ReadLe32(record + 132);
    // Sizes are handed out as int; a larger one could only come from a damaged record.
    if (entry.size > static_cast<std::uint32_t>(INT32_MAX)) {
      LogDamaged(path, "entry " + entry.name + " has an impossible size");
      entryCount = 0;
      return false;
    }
    if (static_cast<std::uint64_t>(entry.offset) + entry.size >
        static_cast<std::uint64_t>(fileSize)) {
      LogDamaged(path, "entry " + entry.name + " lies outside the file");
      entryCount = 0;
      return false;
    }
    loaded[entry.name] = entry;  // a later record with the same name wins
  }
  entries = std::move(loaded);
  return true;
}

int CPackFile::GetEntrySize(std::string_view name) const {
  auto it = entries.find(UpperName(name));
  if (it == entries.end()) return -1;
  return static_cast<int>(it->second.size);
}

int CPackFile::ReadEntry(std::string_view name, void* dest) const {
  auto it = entries.find(UpperName(name));
  if (it == entries.end()) return -1;
  const Entry& entry = it->second;
  auto* bytes = static_cast<std::uint8_t*>(dest);

  bool done = false;
  for (int attempt = 0; attempt < 10 && !done; ++attempt) {
    File file(path);
    if (!file.f) continue;

    bool positioned = false;
    for (int tries = 0; tries < 10; ++tries) {
      if (std::fseek(file.f, 0, SEEK_SET) == 0 &&
          std::fseek(file.f, static_cast<long>(entry.offset), SEEK_SET) == 0) {
        positioned = true;
        break;
      }
      RetrySleep()(100);
    }
    if (!positioned) {
      file.Close();
      RetrySleep()(100);
      continue;
    }

    bool complete = false;
    for (int tries = 0; tries < 10; ++tries) {
      if (entry.size == 0 || std::fread(bytes, 1, entry.size, file.f) == entry.size) {
        complete = true;
        break;
      }
      std::clearerr(file.f);
      std::fseek(file.f, static_cast<long>(entry.offset), SEEK_SET);
      RetrySleep()(100);
    }
    file.Close();
    if (!complete) {
      RetrySleep()(100);
      continue;
    }
    done = true;
  }
  if (!done) {
    LogLine(kLogError, "package " + path + ": entry " + entry.name + " cannot be read");
    return -1;
  }
  UnscrambleBytes(bytes, entry.size);
  return static_cast<int>(entry.size);
}

bool CPackFile::ReadEntry(std::string_view name, std::vector<std::uint8_t>& out) const {
  int size = GetEntrySize(name);
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  return ReadEntry(name, out.data()) == size;
}

}  // namespace advrun
