#pragma once
// Whether a file a script or a list names is there for the game: pictures in bg.pkd, chr.pkd or
// thumb.pkd, scripts, lists and window pictures in system.pkd, sounds and movies as loose files
// of the game folder. The packages fold letter case; loose files are found whatever their case,
// and a name that matches only that way is told apart, since it breaks as soon as the folder is
// copied with its names changed or checked by a tool that minds case.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace advrun {

struct GamePackages;

enum class FilePresence { kPresent, kOnlyOtherCase, kMissing };

struct FileLookup {
  FilePresence presence = FilePresence::kMissing;
  std::string where;     // the package or folder looked in, for messages
  std::string diskName;  // the name on disk, when found in another letter case (UTF-8)
};

class GameFileCheck {
 public:
  GameFileCheck(const GamePackages& packages, std::filesystem::path root)
      : packages_(packages), root_(std::move(root)) {}

  // `gameName` is CP932 with backslashes, as the game builds it ("BG\room.png").
  FileLookup Find(std::string_view gameName);
  // Whether a folder of loose files ("DATA\2") exists, whatever its letter case.
  bool HasFolder(std::string_view gameName) const;

 private:
  FileLookup FindLoose(std::string_view gameName) const;

  const GamePackages& packages_;
  std::filesystem::path root_;
  std::map<std::string, FileLookup, std::less<>> cache_;
};

}  // namespace advrun
