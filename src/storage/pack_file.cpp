#include "storage/pack_file.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/base/log.h"
#include "storage/byte_transform.h"
#include "storage/pack_index.h"

namespace advrun {
namespace {

void DefaultSleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::function<void(int)>& RetrySleep() {
  static std::function<void(int)> sleep = DefaultSleep;
  return sleep;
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
  PackIndex index;
  const PackIndexStatus status = ReadPackIndex(path, index);
  if (status == PackIndexStatus::kCannotOpen) return false;
  if (status != PackIndexStatus::kOk) {
    // A damaged index is refused whole: serving some entries of a half-valid package would only
    // move the failure to a later, less obvious place.
    for (const std::string& problem : index.problems) LogDamaged(path, problem);
    return false;
  }
  entryCount = index.count;
  for (PackIndexRecord& record : index.records) {
    Entry entry;
    entry.name = UpperName(record.name);
    entry.size = record.size;
    entry.offset = record.offset;
    entries[entry.name] = std::move(entry);  // a later record with the same name wins
  }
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
