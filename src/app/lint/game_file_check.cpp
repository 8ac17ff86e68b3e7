#include "app/lint/game_file_check.h"

#include <system_error>

#include "platform/core/fs/game_files.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// Only the first folder.size() characters are upper-cased and compared, so 'bg\room.png' matches
// 'BG\' and a name shorter than the folder never matches.
bool StartsWithFolder(std::string_view name, std::string_view folder) {
  return CPackFile::UpperName(name.substr(0, folder.size())) == folder;
}

// The package the game reads a name from, or null for a loose file of the game folder.
const CPackFile* PackageFor(std::string_view name, const GamePackages& packages,
                            std::string* where) {
  if (StartsWithFolder(name, "BG\\")) {
    *where = "bg.pkd";
    return &packages.bg;
  }
  if (StartsWithFolder(name, "CHR\\")) {
    *where = "chr.pkd";
    return &packages.chr;
  }
  if (StartsWithFolder(name, "THUMB\\")) {
    *where = "thumb.pkd";
    return &packages.thumb;
  }
  if (StartsWithFolder(name, "SOUND\\") || StartsWithFolder(name, "DATA\\")) {
    *where = "the game folder";
    return nullptr;
  }
  *where = "system.pkd";
  return &packages.system;
}

}  // namespace

FileLookup GameFileCheck::Find(std::string_view gameName) {
  // The cache key is the name as given, so two spellings that differ only in case are looked up
  // and stored separately.
  if (auto cached = cache_.find(gameName); cached != cache_.end()) return cached->second;
  FileLookup lookup;
  if (const CPackFile* package = PackageFor(gameName, packages_, &lookup.where)) {
    // A negative entry size is taken to mean the package has no such entry.
    lookup.presence =
        package->GetEntrySize(gameName) >= 0 ? FilePresence::kPresent : FilePresence::kMissing;
  } else {
    // FindLoose returns a fresh lookup, so the place name set by PackageFor is saved and put back.
    const std::string where = lookup.where;
    lookup = FindLoose(gameName);
    lookup.where = where;
  }
  cache_.emplace(std::string(gameName), lookup);
  return lookup;
}

bool GameFileCheck::HasFolder(std::string_view gameName) const {
  const auto parts = fs::SplitGameName(gameName);
  if (!parts) return false;
  std::filesystem::path folder = root_;
  std::error_code error;
  // Each part is matched case-insensitively against the directories of the current folder, going
  // one level deeper per part; a folder that cannot be read yields no entries, so the search
  // fails.
  for (const std::string& part : *parts) {
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.is_directory(error) &&
          CPackFile::UpperName(entry.path().filename().string()) == CPackFile::UpperName(part)) {
        folder = entry.path();
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

FileLookup GameFileCheck::FindLoose(std::string_view gameName) const {
  FileLookup lookup;
  const auto parts = fs::SplitGameName(gameName);
  const auto resolved = fs::ResolveGameFile(gameName, root_);
  // A name that cannot be split, or that the resolver cannot find, keeps the default answer:
  // missing.
  if (!parts || !resolved) return lookup;
  std::filesystem::path exact = root_;
  for (const std::string& part : *parts) exact /= part;
  std::error_code error;
  // If the path built from the parts exactly as written is a regular file, the case matches;
  // otherwise only the resolver's case-insensitive match found it.
  if (std::filesystem::is_regular_file(exact, error)) {
    lookup.presence = FilePresence::kPresent;
    return lookup;
  }
  lookup.presence = FilePresence::kOnlyOtherCase;
  // The name on disk is given relative to the root, with '/' separators.
  lookup.diskName = resolved->lexically_relative(root_).generic_string();
  return lookup;
}

}  // namespace advrun
