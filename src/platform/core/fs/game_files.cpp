/*
 * Maps game file names, with backslashes or slashes and in UTF-8 or CP932, onto the real file
 * tree: SplitGameName makes checked components, and ResolveGameFile and GameFilePathForWrite walk
 * them from a root, matching each exactly or by ASCII case. WriteFileAtomic writes through a
 * temporary renamed into place, and RemoveStaleTemporaryFiles deletes temporaries such writes left
 * behind.
 */
#include "platform/core/fs/game_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/core/text/encoding.h"

namespace advrun::fs {
namespace {

std::string LowerAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

std::optional<std::vector<std::string>> SplitGameName(std::string_view gameName) {
  if (gameName.empty()) return std::nullopt;
  // Names rooted by a separator or a drive letter are refused, as are .. components in flush, so
  // the parts only descend from the root.
  if (gameName[0] == '\\' || gameName[0] == '/') return std::nullopt;
  if (gameName.size() >= 2 && gameName[1] == ':') return std::nullopt;  // drive letter
  // Decided once for the whole name: valid UTF-8 is kept, anything else is read as CP932 and each
  // part converted.
  const bool isUtf8 = IsValidUtf8(gameName);
  std::vector<std::string> parts;
  std::string current;
  auto flush = [&]() -> bool {
    if (current.empty()) return true;  // doubled separators are harmless
    if (current == "..") return false;
    if (current != ".") parts.push_back(isUtf8 ? current : Cp932ToUtf8(current));
    current.clear();
    return true;
  };
  for (size_t i = 0; i < gameName.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(gameName[i]);
    if (c == 0) return std::nullopt;
    // A CP932 lead byte takes its trail byte with it; the trail may be 0x5C (a backslash byte).
    if (!isUtf8 && IsSjisLeadByte(c) && i + 1 < gameName.size()) {
      current.push_back(static_cast<char>(c));
      current.push_back(gameName[++i]);
      continue;
    }
    if (c == '\\' || c == '/') {
      if (!flush()) return std::nullopt;
      continue;
    }
    current.push_back(static_cast<char>(c));
  }
  if (!flush()) return std::nullopt;
  // A name of only separators and dots, such as "./", gives no parts and is refused.
  if (parts.empty()) return std::nullopt;
  return parts;
}

namespace {

// Finds `name` in `dir`, exactly first and then ignoring ASCII case.
std::optional<std::filesystem::path> MatchInDirectory(const std::filesystem::path& dir,
                                                      const std::string& name) {
  std::error_code ec;
  std::filesystem::path exact = dir / name;
  if (std::filesystem::exists(exact, ec)) return exact;
  std::string wanted = LowerAscii(name);
  // An unreadable directory stops the scan with no match; if several entries fold to the same
  // name, the first listed wins.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (LowerAscii(it->path().filename().string()) == wanted) return it->path();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ResolveGameFile(std::string_view gameName,
                                                     const std::filesystem::path& root) {
  auto parts = SplitGameName(gameName);
  if (!parts) return std::nullopt;
  std::filesystem::path current = root;
  for (const std::string& part : *parts) {
    auto next = MatchInDirectory(current, part);
    if (!next) return std::nullopt;
    current = *next;
  }
  std::error_code ec;
  // Every component must exist and the last must be a regular file; a matched directory gives
  // nullopt.
  if (!std::filesystem::is_regular_file(current, ec)) return std::nullopt;
  return current;
}

std::optional<std::filesystem::path> GameFilePathForWrite(std::string_view gameName,
                                                          const std::filesystem::path& root) {
  auto parts = SplitGameName(gameName);
  if (!parts) return std::nullopt;
  std::filesystem::path current = root;
  for (size_t i = 0; i < parts->size(); ++i) {
    auto next = MatchInDirectory(current, (*parts)[i]);
    // Unmatched components keep the game's spelling, so new files take the game's name and
    // existing ones their on-disk case; no directory is created here.
    current = next ? *next : current / (*parts)[i];
  }
  return current;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // Only regular files: a directory or a device reports no meaningful size and could make the
  // reader allocate or read without end.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  // Sized from the stat at open; an empty file gives an empty vector without reading.
  std::vector<std::uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  bool ok = true;
  // Read up to the size seen at open; a file that shrinks meanwhile gives what is there.
  while (filled < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    // An interrupted read is retried; any other error drops the whole result.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  bytes.resize(filled);
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size) {
  // The pid and a process-wide counter keep temporary names distinct, even for concurrent writes
  // of one path: save.dat.tmp4242_0, then save.dat.tmp4242_1.
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  // A failure here shows up when the open below fails.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::size_t written = 0;
  bool ok = true;
  while (written < size) {
    ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename, so the target holds either the old content or the complete new one.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    // On any failure the temporary is removed and the target keeps its old content.
    std::filesystem::remove(temp, ec);
    return false;
  }
  // The rename itself must reach the disk too, or a power cut could bring the old record back.
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open or sync the directory does not fail the write, since the rename already
  // happened.
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

namespace {

// "<name>.tmp<digits>_<digits>", the temporary name WriteFileAtomic gives a record.
bool IsAtomicWriteLeftover(const std::string& name) {
  const std::size_t tmp = name.rfind(".tmp");
  // tmp == 0 rejects a name that is only the ".tmp" suffix, with no record name before it.
  if (tmp == std::string::npos || tmp == 0) return false;
  const std::string rest = name.substr(tmp + 4);
  const std::size_t underscore = rest.find('_');
  // Both digit runs must be non-empty: "a.tmp12_3" matches, "a.tmp_3" and "a.tmp12_" do not.
  if (underscore == std::string::npos || underscore == 0 || underscore + 1 == rest.size()) {
    return false;
  }
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (i != underscore && (rest[i] < '0' || rest[i] > '9')) return false;
  }
  return true;
}

}  // namespace

int RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  int removed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code typeError;
    // Only regular files are removed; entries whose type cannot be read are skipped.
    if (!entry.is_regular_file(typeError)) continue;
    if (!IsAtomicWriteLeftover(entry.path().filename().string())) continue;
    std::error_code removeError;
    if (std::filesystem::remove(entry.path(), removeError)) ++removed;
  }
  return removed;
}

std::string GetCurrentDir() {
  std::error_code ec;
  std::string dir = std::filesystem::current_path(ec).string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace advrun::fs
