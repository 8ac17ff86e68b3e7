#pragma once
// Test helpers: a temporary game folder that is the current directory for the test, generated
// sounds (Ogg Vorbis through libvorbisenc, WAV in code) and the reference decode of an Ogg file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace advrun::test {

class ScopedGameDir {
 public:
  ScopedGameDir();
  ~ScopedGameDir();
  ScopedGameDir(const ScopedGameDir&) = delete;
  ScopedGameDir& operator=(const ScopedGameDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file under a game name with backslashes ("SOUND\\BGM\\a.ogg").
  void Write(std::string_view gameName, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A sine tone, interleaved, with a different frequency per channel.
std::vector<std::int16_t> Tone(std::size_t frames, int channels, int sampleRate, double hz,
                               int amplitude = 12000);

// Every sample of an Ogg Vorbis file as plain ov_read gives it (16-bit little-endian).
std::vector<std::int16_t> DecodeOgg(const std::vector<std::uint8_t>& oggBytes);

std::vector<std::uint8_t> MakeOgg(std::size_t frames, int channels, int sampleRate, double hz);

}  // namespace advrun::test
