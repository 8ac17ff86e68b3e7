// Package files are outside data: any bytes must open cleanly or be refused, and every entry of
// an accepted package must read within bounds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/base/log.h"
#include "storage/pack_file.h"

namespace {

const std::string& PackagePath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/advrun_fuzz_pkd_XXXXXX";
    int fd = ::mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    return std::string(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::AppLog().Clear();
  std::FILE* file = std::fopen(PackagePath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  advrun::CPackFile pack;
  if (!pack.Open(PackagePath())) return 0;
  std::vector<std::uint8_t> bytes;
  for (const auto& [name, entry] : pack.Entries()) {
    const int entrySize = pack.GetEntrySize(name);
    if (entrySize < 0 || static_cast<std::uint32_t>(entrySize) != entry.size) __builtin_trap();
    if (!pack.ReadEntry(name, bytes) || bytes.size() != entry.size) __builtin_trap();
  }
  return 0;
}
