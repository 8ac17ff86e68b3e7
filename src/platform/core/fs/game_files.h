#pragma once
// Game-folder files. The game names its loose files with backslashes in CP932 (for example
// "SOUND\BGM\01.ogg"); on disk they are looked up case-insensitively below the game folder,
// which is the process's current directory (main changes into --game DIR at start-up).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace advrun::fs {

// Splits a game name (backslashes or slashes; CP932, or UTF-8 when it is valid UTF-8) into the
// UTF-8 components of a relative disk path. "." and doubled separators are dropped. nullopt for
// names that could leave the folder they are resolved in: empty, absolute, with a drive letter,
// with a ".." component or a zero byte.
std::optional<std::vector<std::string>> SplitGameName(std::string_view gameName);

// Maps a game name (backslashes or slashes, CP932) to an existing file below `root`, matching each
// component case-insensitively (ASCII letters). Absolute names and names containing ".." are
// refused, so a script can never reach outside the game folder. nullopt when absent or refused.
std::optional<std::filesystem::path> ResolveGameFile(std::string_view gameName,
                                                     const std::filesystem::path& root = ".");

// The path a new game file would get (for writing records): components converted from CP932,
// backslashes turned into separators, existing directories matched case-insensitively. nullopt
// for absolute names or names containing "..".
std::optional<std::filesystem::path> GameFilePathForWrite(std::string_view gameName,
                                                          const std::filesystem::path& root = ".");

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

// Replaces `path` atomically: writes a temporary file beside it, flushes it to disk and renames it
// over the target, so a crash or a full disk never leaves a half-written file. Creates missing
// parent directories. False (and the old file untouched) on any failure.
bool WriteFileAtomic(const std::filesystem::path& path, const void* data, std::size_t size);

// Removes, directly inside `folder`, the temporary files WriteFileAtomic leaves when the process is
// killed mid-write ("<name>.tmp<pid>_<n>"); they never replace a record, only take space. Safe only
// while no other process writes records into the folder (the single running copy of the game).
// Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

// The current directory without a trailing separator (the game folder).
std::string GetCurrentDir();

}  // namespace advrun::fs
