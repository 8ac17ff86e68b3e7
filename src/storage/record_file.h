#pragma once
// Fixed-size record files of the game folder (system.dat, data.dat, save slots): read whole only
// when the size is exactly right, replaced atomically on write.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace advrun {

enum class RecordReadResult { kOk, kAbsent, kWrongSize, kUnreadable };

// Reads the game file `name` (looked up case-insensitively below `gameDir`) into `dest` when it
// holds exactly `size` bytes; `dest` is untouched otherwise. Wrong sizes and read errors are
// logged; an absent file is not (it is the normal first start).
RecordReadResult ReadRecordFile(std::string_view name, const std::filesystem::path& gameDir,
                                void* dest, std::size_t size);

// Replaces the game file `name` below `gameDir` with `size` bytes atomically; a log line on failure.
bool WriteRecordFile(std::string_view name, const std::filesystem::path& gameDir, const void* data,
                     std::size_t size);

}  // namespace advrun
