#pragma once
// data.dat: the gallery unlock flags, one fixed 161-byte record kept byte for byte as the game has
// always written it. It lives in the game folder and is replaced whole (atomically) on every change.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <type_traits>

namespace advrun {

inline constexpr char kUnlockDataFileName[] = "data.dat";

inline constexpr int kCgFlagCount = 100;    // one per entry of the CG list
inline constexpr int kSceneFlagCount = 20;  // scene recollection flags 1-20
inline constexpr int kMovieFlagCount = 9;   // movie flags 0-8

// All flags are 0 (locked) after construction; 1 means seen.
struct UNLOCKDATA {
  std::uint8_t cgFlags[kCgFlagCount] = {};
  std::uint8_t reserved100 = 0;  // there is no scene flag 0
  // Scene flag n (1-20) is sceneFlags[n - 1], i.e. byte 100 + n of the record.
  std::uint8_t sceneFlags[kSceneFlagCount] = {};
  std::uint8_t reserved121[10] = {};
  std::uint8_t movieFlags[kMovieFlagCount] = {};
  std::uint8_t reserved140[21] = {};
};

static_assert(sizeof(UNLOCKDATA) == 161);
static_assert(std::is_standard_layout_v<UNLOCKDATA> && std::is_trivially_copyable_v<UNLOCKDATA>);
static_assert(offsetof(UNLOCKDATA, cgFlags) == 0);
static_assert(offsetof(UNLOCKDATA, sceneFlags) == 101);
static_assert(offsetof(UNLOCKDATA, movieFlags) == 131);

// Clears every flag.
void UnlockData_Defaults(UNLOCKDATA& data);

// Reads <gameDir>/data.dat. False, with `data` left as it was, when the file is absent, unreadable
// or not exactly 161 bytes (the last two with a log line).
bool UnlockData_Read(UNLOCKDATA& data, const std::filesystem::path& gameDir = ".");

// Replaces <gameDir>/data.dat atomically. False (and a log line) when it cannot be written; the old
// file then stays as it was.
bool UnlockData_Write(const UNLOCKDATA& data, const std::filesystem::path& gameDir = ".");

}  // namespace advrun
