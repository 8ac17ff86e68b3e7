/*
 * Gives each test its own folder under the system temp directory and removes it, with everything
 * in it, when the object is destroyed. The helpers write and read whole files as raw bytes.
 */
#pragma once
// A private folder for one test, removed with everything in it when the test ends.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace advrun::testing {

class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the six Xs in place with a unique suffix and creates the folder; if that
    // fails, path_ stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "advrun_test_XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps removal failures from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // Copies are forbidden so that two objects never remove the same folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

  // Writes `bytes` to `relative` below the folder, creating its parents.
  std::filesystem::path Write(std::string_view relative, std::string_view bytes) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return file;
  }
  std::filesystem::path Write(std::string_view relative,
                              const std::vector<std::uint8_t>& bytes) const {
    return Write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                            bytes.size()));
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file in binary mode; a missing or unreadable file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

}  // namespace advrun::testing
