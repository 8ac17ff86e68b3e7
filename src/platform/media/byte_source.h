#pragma once
// Where a movie's bytes come from: a file of the game folder, or a block of memory (tests and the
// fuzz target). The decoder reads through this, so it never opens paths or protocols of its own.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace advrun::media {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes at the current position; 0 at the end, -1 on a read error.
  virtual long Read(std::uint8_t* into, long size) = 0;
  // Moves to an absolute position; false outside 0..Size().
  virtual bool Seek(std::int64_t position) = 0;
  virtual std::int64_t Position() const = 0;
  virtual std::int64_t Size() const = 0;
};

// nullptr when the file cannot be opened.
std::unique_ptr<ByteSource> OpenFileSource(const std::filesystem::path& path);
std::unique_ptr<ByteSource> MemorySource(std::vector<std::uint8_t> bytes);

}  // namespace advrun::media
