#pragma once
// Small game folders for whole-program tests: the four packages built with the packer library in a
// fresh temporary folder, with the demo's settings file unless a test says otherwise.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "storage/pack_writer.h"

namespace advrun::testing {

class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path File(const std::string& name) const { return path_ / name; }

  // system.pkd with CONFIG\APPDATA.TXT (title and log prefix, UTF-8 converted to CP932) plus
  // `extra` entries; thumb.pkd, bg.pkd and chr.pkd with one small entry each.
  void WriteStandardPackages(const std::vector<PackSource>& extra = {});
  void WritePackageFile(const std::string& fileName, const std::vector<PackSource>& entries);
  void WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);
  std::vector<std::uint8_t> ReadBytes(const std::string& fileName) const;
  void Remove(const std::string& fileName);
  // Gives a file of the folder another name (for example the upper-case names of Windows media).
  void Rename(const std::string& from, const std::string& to);
  // The names of the files directly in the folder, sorted.
  std::vector<std::string> FileNames() const;

  // The arguments of a headless run of the folder for `frames` frames of `input` (an --input text,
  // written to input.txt), `extra` after them, and --screenshot into the folder when one is named.
  std::vector<std::string> HeadlessRunArgs(int frames, const std::string& input,
                                           const std::vector<std::string>& extra = {},
                                           const std::string& screenshot = "");

  // A text entry given in UTF-8, stored as CP932 as the game's files are.
  static PackSource TextEntry(const std::string& name, const std::string& utf8);

  static constexpr const char* kTitleUtf8 = "試験の館";
  static constexpr const char* kLogPrefix = "testlog";

 private:
  std::filesystem::path path_;
};

}  // namespace advrun::testing
