/*
 * Implements pkdtool's commands over the package library. Pack walks a folder, converts UTF-8 game
 * text and names to CP932, sorts the entries by name and writes a package. List, Extract and
 * Verify read the index first and report its problems. Extract then writes the last record of each
 * name below a folder without passing through symbolic links. DecodeLog unscrambles a dump and
 * prints it as UTF-8.
 */
#include "pkd_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>
#include <vector>

#include "platform/core/fs/game_files.h"
#include "platform/core/text/encoding.h"
#include "storage/byte_transform.h"
#include "storage/pack_file.h"
#include "storage/pack_index.h"
#include "storage/pack_writer.h"

namespace advrun::pkdtool {
namespace {

std::string PathText(const std::filesystem::path& path) { return path.string(); }

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  // Only the text side is lowered, so suffix must be given in lower case; "START.SCP" matches
  // ".scp".
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char a = text[text.size() - suffix.size() + i];
    char b = suffix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

// Entry names are stored in CP932; file names on disk are UTF-8.
std::string DiskNameToEntryName(const std::filesystem::path& relative) {
  std::string name;
  for (const auto& part : relative) {
    // Components are joined with backslashes, so scp/a.scp becomes scp\a.scp. A component that is
    // not valid UTF-8 is kept byte for byte.
    if (!name.empty()) name += '\\';
    const std::string text = part.string();
    name += IsValidUtf8(text) ? Utf8ToCp932(text) : text;
  }
  return name;
}

std::string EntryNameForDisplay(const std::string& name) {
  // Names that are already valid UTF-8 are printed as they are; any other name is read as CP932.
  return IsValidUtf8(name) ? name : Cp932ToUtf8(name);
}

// Opens the package index for list and extract, which need every record to be sound.
bool LoadSoundIndex(const std::filesystem::path& package, PackIndex& index, std::FILE* err) {
  switch (ReadPackIndex(PathText(package), index)) {
    case PackIndexStatus::kOk:
      return true;
    case PackIndexStatus::kCannotOpen:
      std::fprintf(err, "pkdtool: cannot open %s: %s\n", PathText(package).c_str(),
                   std::strerror(errno));
      return false;
    case PackIndexStatus::kDamaged:
      for (const std::string& problem : index.problems) {
        std::fprintf(err, "pkdtool: %s: %s\n", PathText(package).c_str(),
                     EntryNameForDisplay(problem).c_str());
      }
      return false;
  }
  // Reached only for a status outside the three handled above.
  return false;
}

// Creates the directories of `target` below `root` one by one, refusing to pass through a symbolic
// link: an archive must not be able to write outside the folder it is extracted into.
bool MakeParentsInside(const std::filesystem::path& root, const std::vector<std::string>& parts,
                       std::filesystem::path& target, std::string& why) {
  std::filesystem::path current = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    current /= parts[i];
    // lstat looks at a link itself rather than its target, so a link is seen instead of followed.
    struct stat info {};
    const bool exists = ::lstat(current.c_str(), &info) == 0;
    if (exists && S_ISLNK(info.st_mode)) {
      why = "the path passes through a symbolic link";
      return false;
    }
    // The last part is the file itself: it is checked for a link but not created here.
    if (i + 1 == parts.size()) break;
    if (!exists) {
      if (::mkdir(current.c_str(), 0755) != 0) {
        why = std::string("cannot create a folder: ") + std::strerror(errno);
        return false;
      }
    } else if (!S_ISDIR(info.st_mode)) {
      why = "a file stands where a folder is needed";
      return false;
    }
  }
  // Example: parts {"scp","a.scp"} creates root/scp if it is missing and sets target to
  // root/scp/a.scp.
  target = current;
  return true;
}

}  // namespace

bool IsGameTextName(std::string_view name) {
  return EndsWithNoCase(name, ".scp") || EndsWithNoCase(name, ".txt");
}

std::string SourceTextToGameText(std::string_view utf8, bool* lossy) {
  if (utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0) utf8.remove_prefix(3);
  std::string normalised;
  // Reserves room for roughly one added CR per 16 bytes.
  normalised.reserve(utf8.size() + utf8.size() / 16);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    // A lone CR, a lone LF and a CR LF pair each become one CR LF, so "a\rb\nc\r\n" gives
    // "a\r\nb\r\nc\r\n".
    if (c == '\r') {
      normalised += "\r\n";
      if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      normalised += "\r\n";
    } else {
      normalised += c;
    }
  }
  std::string cp932 = Utf8ToCp932(normalised);
  // A character CP932 cannot hold does not survive the round trip, so any difference sets lossy.
  if (lossy) *lossy = Cp932ToUtf8(cp932) != normalised;
  return cp932;
}

int Pack(const std::filesystem::path& dir, const std::filesystem::path& out, std::FILE* err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(err, "pkdtool: %s is not a folder\n", PathText(dir).c_str());
    return kExitFailed;
  }
  std::vector<std::filesystem::path> files;
  for (std::filesystem::recursive_directory_iterator it(dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    // An error while checking one entry makes is_regular_file false, so that entry is skipped.
    if (!it->is_regular_file(ec)) continue;
    // A package written into the folder it packs must not swallow its own previous version.
    std::error_code same;
    // An error from equivalent, as when out does not exist yet, counts as not the same file.
    if (std::filesystem::equivalent(it->path(), out, same)) continue;
    files.push_back(it->path());
  }
  if (ec) {
    std::fprintf(err, "pkdtool: cannot walk %s: %s\n", PathText(dir).c_str(),
                 ec.message().c_str());
    return kExitFailed;
  }

  std::vector<PackSource> entries;
  entries.reserve(files.size());
  for (const auto& file : files) {
    PackSource entry;
    // Names are relative to dir, so dir itself never appears in an entry name.
    entry.name = DiskNameToEntryName(file.lexically_relative(dir));
    auto bytes = fs::ReadWholeFile(file);
    if (!bytes) {
      std::fprintf(err, "pkdtool: cannot read %s\n", PathText(file).c_str());
      return kExitFailed;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Only .scp and .txt entries whose bytes are valid UTF-8 are converted. Other files, and text
    // that is not valid UTF-8, are stored unchanged.
    if (IsGameTextName(entry.name) && IsValidUtf8(text)) {
      bool lossy = false;
      std::string converted = SourceTextToGameText(text, &lossy);
      if (lossy) {
        std::fprintf(err, "pkdtool: warning: %s has characters without a CP932 form (now \"?\")\n",
                     PathText(file).c_str());
      }
      entry.data.assign(converted.begin(), converted.end());
    } else {
      entry.data = std::move(*bytes);
    }
    entries.push_back(std::move(entry));
  }
  // Sorting by the CP932 entry name makes the package order independent of the order the directory
  // walk returns.
  std::sort(entries.begin(), entries.end(),
            [](const PackSource& a, const PackSource& b) { return a.name < b.name; });

  std::string error;
  if (!WritePackage(PathText(out), entries, &error)) {
    std::fprintf(err, "pkdtool: %s\n", EntryNameForDisplay(error).c_str());
    return kExitFailed;
  }
  return kExitOk;
}

int List(const std::filesystem::path& package, std::FILE* out, std::FILE* err) {
  PackIndex index;
  if (!LoadSoundIndex(package, index, err)) return kExitFailed;
  for (const PackIndexRecord& record : index.records) {
    // The size is right-aligned in ten columns, followed by the display name.
    std::fprintf(out, "%10u  %s\n", record.size, EntryNameForDisplay(record.name).c_str());
  }
  return kExitOk;
}

int Extract(const std::filesystem::path& package, const std::filesystem::path& dir,
            std::FILE* err) {
  PackIndex index;
  if (!LoadSoundIndex(package, index, err)) return kExitFailed;
  CPackFile reader;
  if (!reader.Open(PathText(package))) {
    std::fprintf(err, "pkdtool: cannot open %s\n", PathText(package).c_str());
    return kExitFailed;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(err, "pkdtool: cannot create %s\n", PathText(dir).c_str());
    return kExitFailed;
  }

  // Of two records with one name the reader serves the later; extracting keeps the same one.
  std::map<std::string, size_t> lastRecordOf;
  for (size_t i = 0; i < index.records.size(); ++i) {
    // Example: records 0 "A.TXT" and 3 "a.txt" share one upper-case name, so the map keeps 3 and
    // only record 3 is written.
    lastRecordOf[CPackFile::UpperName(index.records[i].name)] = i;
  }

  int result = kExitOk;
  for (size_t i = 0; i < index.records.size(); ++i) {
    const PackIndexRecord& record = index.records[i];
    if (lastRecordOf[CPackFile::UpperName(record.name)] != i) continue;
    const std::string shown = EntryNameForDisplay(record.name);

    auto parts = fs::SplitGameName(record.name);
    std::filesystem::path target;
    // This text is preset for a failed SplitGameName; MakeParentsInside replaces it with its own
    // reason.
    std::string why = "the name is absolute, has a drive letter or \"..\"";
    if (!parts || !MakeParentsInside(dir, *parts, target, why)) {
      std::fprintf(err, "pkdtool: refused %s: %s\n", shown.c_str(), why.c_str());
      // A refused or failed entry marks the result as failed, but the remaining entries are still
      // extracted.
      result = kExitFailed;
      continue;
    }
    std::vector<std::uint8_t> data;
    if (!reader.ReadEntry(record.name, data) ||
        !fs::WriteFileAtomic(target, data.data(), data.size())) {
      std::fprintf(err, "pkdtool: cannot extract %s\n", shown.c_str());
      result = kExitFailed;
    }
  }
  return result;
}

int Verify(const std::filesystem::path& package, std::FILE* out, std::FILE* err) {
  PackIndex index;
  const PackIndexStatus status = ReadPackIndex(PathText(package), index);
  if (status == PackIndexStatus::kCannotOpen) {
    std::fprintf(err, "pkdtool: cannot open %s: %s\n", PathText(package).c_str(),
                 std::strerror(errno));
    return kExitFailed;
  }
  if (status == PackIndexStatus::kDamaged) {
    // Unlike List and Extract, problems go to out rather than err, and they still give
    // kExitFailed.
    for (const std::string& problem : index.problems) {
      std::fprintf(out, "%s: %s\n", PathText(package).c_str(),
                   EntryNameForDisplay(problem).c_str());
    }
    return kExitFailed;
  }
  std::fprintf(out, "%s: ok, %d entries\n", PathText(package).c_str(), index.count);
  return kExitOk;
}

int DecodeLog(const std::filesystem::path& file, std::FILE* out, std::FILE* err) {
  auto bytes = fs::ReadWholeFile(file);
  if (!bytes) {
    std::fprintf(err, "pkdtool: cannot read %s\n", PathText(file).c_str());
    return kExitFailed;
  }
  // The bytes are transformed in place before being read as CP932 text.
  DecodeLogBytes(bytes->data(), bytes->size());
  const std::string text =
      Cp932ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  std::fwrite(text.data(), 1, text.size(), out);
  // A failed flush of out turns an otherwise finished decode into kExitFailed.
  return std::fflush(out) == 0 ? kExitOk : kExitFailed;
}

}  // namespace advrun::pkdtool
