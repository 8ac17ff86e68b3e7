#include "storage/pack_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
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

// A file descriptor closed on every path out of a scope.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
};

// Entries are read in pieces through a staging buffer that stays in the processor's cache, and
// each piece is unscrambled from there into its place: the destination is written once, as by a
// plain read, instead of being written by the read and then read and written again by a second
// sweep. Pieces of 128 KiB keep the system calls few (a 2 MiB picture takes 16).
constexpr std::size_t kReadPieceBytes = 128 * 1024;

// One staging buffer per reading thread, made by its first read (too large for the stack of
// every thread that may read: sound and movie workers too).
std::uint8_t* Staging() {
  thread_local const std::unique_ptr<std::uint8_t[]> staging(new std::uint8_t[kReadPieceBytes]);
  return staging.get();
}

enum class ReadStep { kProgress, kInterrupted, kFailed };

ReadStep ReadAndUnscramble(int fd, const CPackFile::Entry& entry, std::uint8_t* bytes,
                           std::size_t& filled) {
  std::uint8_t* const staging = Staging();
  const std::size_t want = std::min<std::size_t>(kReadPieceBytes, entry.size - filled);
  const ssize_t got =
      ::pread(fd, staging, want, static_cast<off_t>(entry.offset) + static_cast<off_t>(filled));
  if (got < 0 && errno == EINTR) return ReadStep::kInterrupted;
  if (got <= 0) return ReadStep::kFailed;  // an error, or a file shorter than its index says
  UnscrambleBytesInto(bytes + filled, staging, static_cast<std::size_t>(got));
  filled += static_cast<std::size_t>(got);
  return ReadStep::kProgress;
}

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

  // Bytes already read (and unscrambled) stay valid across retries: a later attempt goes on from
  // where the last one stopped.
  std::size_t filled = 0;
  for (int attempt = 0; attempt < 10 && filled < entry.size; ++attempt) {
    Descriptor file(path);
    if (file.fd < 0) continue;
    int failures = 0;
    while (filled < entry.size && failures < 10) {
      const ReadStep step = ReadAndUnscramble(file.fd, entry, bytes, filled);
      if (step == ReadStep::kProgress) {
        failures = 0;
      } else if (step == ReadStep::kFailed) {
        ++failures;
        RetrySleep()(100);
      }
    }
    if (filled < entry.size) RetrySleep()(100);
  }
  if (filled < entry.size) {
    LogLine(kLogError, "package " + path + ": entry " + entry.name + " cannot be read");
    return -1;
  }
  return static_cast<int>(entry.size);
}

bool CPackFile::ReadEntry(std::string_view name, std::vector<std::uint8_t>& out) const {
  int size = GetEntrySize(name);
  if (size < 0) return false;
  out.resize(static_cast<size_t>(size));
  return ReadEntry(name, out.data()) == size;
}

}  // namespace advrun
