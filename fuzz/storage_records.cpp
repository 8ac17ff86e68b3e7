// system.dat and data.dat are outside data: any file must load whole or be refused, and a loaded
// system.dat must hold only settings inside their ranges.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/base/log.h"
#include "storage/system_data.h"
#include "storage/unlock_data.h"

namespace {

// Makes one folder per process with mkdtemp and reuses it for every input; if mkdtemp fails, /tmp
// itself is used.
const std::filesystem::path& GameDir() {
  static const std::filesystem::path dir = [] {
    char pattern[] = "/tmp/advrun_fuzz_records_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::filesystem::path(made ? made : "/tmp");
  }();
  return dir;
}

// Replaces the file's contents with the input bytes; if the file cannot be opened it returns
// quietly, so the readers below see whatever that path held before.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
}

// Both bounds are inclusive: InRange(7, 0, 7) is true, InRange(8, 0, 7) is false.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
  return value >= low && value <= high;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::AppLog().Clear();
  // Both record files get the same bytes, so one input tests both readers.
  WriteFile(GameDir() / "system.dat", data, size);
  WriteFile(GameDir() / "data.dat", data, size);

  advrun::SYSTEMDATA settings;
  if (advrun::SystemData_Read(settings, GameDir())) {
    // An accepted system.dat must be exactly one SYSTEMDATA in size.
    if (size != sizeof settings) __builtin_trap();
    const bool sound = InRange(settings.textSpeed, 0, 7) && InRange(settings.autoSpeed, 0, 7) &&
                       InRange(settings.textStyle, 0, 2) && InRange(settings.effectSpeed, 0, 2) &&
                       InRange(settings.bgmLevel, 0, 8) && InRange(settings.seLevel, 0, 8) &&
                       InRange(settings.voiceLevel, 0, 8) && InRange(settings.movieLevel, 0, 8);
    if (!sound) __builtin_trap();
    // Every system-variable index is read from the loaded settings, from 0 up to kSysVarCount - 1.
    for (int i = 0; i < advrun::kSysVarCount; ++i) advrun::GetSysVar(settings, i);
  }
  advrun::UNLOCKDATA flags;
  if (advrun::UnlockData_Read(flags, GameDir()) && size != sizeof flags) __builtin_trap();
  return 0;
}
