/*
 * Builds a throwaway game folder for whole-program tests and a command line to run it. The
 * constructor makes a unique temporary directory and the destructor deletes it with everything
 * inside. In between, the writers fill it with packages and loose files, each named through File
 * relative to the folder. Text entries are turned into CR LF and CP932 before packing.
 * HeadlessRunArgs writes the input script into the folder and returns the arguments for a headless
 * run of it.
 */
#include "integration/game_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/text/encoding.h"

namespace advrun::testing {

GameFolder::GameFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "advrun-game-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of the buffer in place; if it returns null, the test is marked
  // failed and the unexpanded pattern is kept as the path.
  char* made = mkdtemp(pattern.data());
  EXPECT_NE(made, nullptr);
  path_ = made ? made : pattern;
}

GameFolder::~GameFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

PackSource GameFolder::TextEntry(const std::string& name, const std::string& utf8) {
  // The game's text files end their lines with CR LF.
  std::string crlf;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // A CR is added only before a lone LF, so text already in CR LF is not doubled: "a\r\nb\n"
    // becomes "a\r\nb\r\n".
    if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r')) crlf += '\r';
    crlf += utf8[i];
  }
  std::string cp932 = Utf8ToCp932(crlf);
  return {name, std::vector<std::uint8_t>(cp932.begin(), cp932.end())};
}

void GameFolder::WritePackageFile(const std::string& fileName,
                                  const std::vector<PackSource>& entries) {
  std::string error;
  // ASSERT_TRUE in a void helper returns only from this function, so the calling test carries on
  // after the failure is recorded.
  ASSERT_TRUE(WritePackage(File(fileName).string(), entries, &error)) << error;
}

void GameFolder::WriteStandardPackages(const std::vector<PackSource>& extra) {
  std::vector<PackSource> system = {
      TextEntry("CONFIG\\APPDATA.TXT",
                std::string("APP_TITLE ") + kTitleUtf8 + "\nLOG_PREFIX " + kLogPrefix + "\nEOF\n")};
  // The extra entries are packed after APPDATA.TXT in the same system.pkd.
  system.insert(system.end(), extra.begin(), extra.end());
  WritePackageFile("system.pkd", system);
  for (const char* name : {"thumb.pkd", "bg.pkd", "chr.pkd"}) {
    // Each of the other three packages gets one placeholder entry, so every package file exists
    // even when a test adds nothing to it.
    WritePackageFile(name, {{"README.TXT", {'o', 'k'}}});
  }
}

void GameFolder::WriteBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  // trunc replaces whatever the file held before.
  std::ofstream out(File(fileName), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> GameFolder::ReadBytes(const std::string& fileName) const {
  std::ifstream in(File(fileName), std::ios::binary);
  // If the file is missing, the stream fails and the range is empty, so an empty vector comes
  // back.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void GameFolder::Remove(const std::string& fileName) {
  std::error_code ec;
  std::filesystem::remove(File(fileName), ec);
}

void GameFolder::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::rename(File(from), File(to), ec);
  EXPECT_FALSE(ec) << from << " -> " << to << ": " << ec.message();
}

std::vector<std::string> GameFolder::FileNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> GameFolder::HeadlessRunArgs(int frames, const std::string& input,
                                                     const std::vector<std::string>& extra,
                                                     const std::string& screenshot) {
  const std::string inputPath = File("input.txt").string();
  // The temporary stream is flushed and closed at the end of this statement, so input.txt is
  // complete before the arguments are used.
  std::ofstream(inputPath) << input;
  std::vector<std::string> args = {"--game",   path_.string(),         "--headless",
                                   "--frames", std::to_string(frames), "--input",
                                   inputPath};
  args.insert(args.end(), extra.begin(), extra.end());
  if (!screenshot.empty()) {
    args.push_back("--screenshot");
    args.push_back(File(screenshot).string());
  }
  return args;
}

}  // namespace advrun::testing
