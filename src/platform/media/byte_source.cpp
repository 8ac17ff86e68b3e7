/*
 * Two ByteSource implementations behind factory functions: FileSource reads a stdio file it owns
 * and closes, and BlockSource reads a vector it owns. Both keep their own position and accept
 * seeks from 0 up to and including the size, so a seek to the very end is allowed.
 */
#include "platform/media/byte_source.h"

#include <algorithm>
#include <cstring>

namespace advrun::media {
namespace {

class FileSource final : public ByteSource {
 public:
  FileSource(std::FILE* file, std::int64_t size) : file_(file), size_(size) {}
  ~FileSource() override { std::fclose(file_); }

  long Read(std::uint8_t* into, long size) override {
    const std::size_t got = std::fread(into, 1, static_cast<std::size_t>(size), file_);
    // A short read is returned as is. -1 comes only when nothing was read and the stream's error
    // flag is set, so the end of the file gives 0.
    if (got == 0 && std::ferror(file_)) return -1;
    position_ += static_cast<std::int64_t>(got);
    return static_cast<long>(got);
  }
  bool Seek(std::int64_t position) override {
    if (position < 0 || position > size_) return false;
    // fseeko takes an off_t position rather than fseek's long.
    if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
    position_ = position;
    return true;
  }
  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return size_; }

 private:
  std::FILE* file_;
  std::int64_t size_;
  std::int64_t position_ = 0;
};

class BlockSource final : public ByteSource {
 public:
  explicit BlockSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  long Read(std::uint8_t* into, long size) override {
    const std::int64_t left = static_cast<std::int64_t>(bytes_.size()) - position_;
    // At or past the end, n is 0 and nothing is copied.
    const long n = static_cast<long>(std::min<std::int64_t>(left, size));
    if (n > 0) std::memcpy(into, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
  }
  bool Seek(std::int64_t position) override {
    if (position < 0 || position > Size()) return false;
    position_ = position;
    return true;
  }
  std::int64_t Position() const override { return position_; }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> OpenFileSource(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  // The size is measured once by seeking to the end, then the file is rewound. Any failure closes
  // the file and gives nullptr.
  if (fseeko(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  const off_t size = ftello(file);
  if (size < 0 || fseeko(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  return std::make_unique<FileSource>(file, static_cast<std::int64_t>(size));
}

std::unique_ptr<ByteSource> MemorySource(std::vector<std::uint8_t> bytes) {
  return std::make_unique<BlockSource>(std::move(bytes));
}

}  // namespace advrun::media
