#pragma once
// system.dat: the player's settings and the script's system variables ($SYS), one fixed 252-byte
// little-endian record kept byte for byte as the game has always written it. It lives in the game
// folder and is replaced whole (atomically) on every change.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <type_traits>

namespace advrun {

inline constexpr char kSystemDataFileName[] = "system.dat";

// Every field sits at its natural alignment, so the record needs no packing pragma; the asserts
// below prove that the compiler adds no padding and that each field is where the file has it.
// Constructing a SYSTEMDATA gives the defaults of a first start.
struct SYSTEMDATA {
  std::uint8_t windowMode = 1;  // 1 windowed, 0 full screen
  std::uint8_t reserved1[3] = {};
  std::int32_t textSpeed = 5;  // 0-7; 7 shows a page at once
  std::uint8_t reserved8[4] = {};
  std::int32_t autoSpeed = 3;             // 0-7; auto mode waits 1000 * (value + 1) ms
  std::int32_t textStyle = 1;             // 0 none, 1 drop shadow, 2 outline
  std::uint8_t skipUnread = 0;            // 1: skip runs through unread text too
  std::uint8_t reserved21[3] = {};
  std::int32_t effectSpeed = 0;           // 0 normal, 1 fast, 2 none
  std::uint8_t autoAtChoice = 0;          // 1: auto mode continues at a choice
  std::uint8_t skipAtChoice = 0;          // 1: skip mode continues at a choice
  std::uint8_t bgmEnabled = 1;
  std::uint8_t reserved31 = 0;
  std::int32_t bgmLevel = 8;  // 0-8
  std::uint8_t seEnabled = 1;
  std::uint8_t reserved37[3] = {};
  std::int32_t seLevel = 8;  // 0-8
  std::uint8_t voiceEnabled = 1;
  std::uint8_t reserved45[3] = {};
  std::int32_t voiceLevel = 8;  // 0-8
  std::uint8_t speakerVoiceEnabled[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::uint8_t reserved61[3] = {};
  std::int32_t speakerVoiceLevel[9] = {8, 8, 8, 8, 8, 8, 8, 8, 8};  // 0-8
  std::uint8_t reserved100[4] = {};
  std::int32_t movieLevel = 8;  // 0-8
  std::uint8_t reserved108 = 0;
  std::uint8_t movieResolution = 1;   // 1 the movies of DATA\1\, 0 those of DATA\2\ (-low_movie)
  std::uint8_t overwriteConfirm = 1;  // ask before overwriting a used save slot
  std::uint8_t reserved111 = 0;
  std::int32_t fileCacheSize = 0;  // no screen edits it
  std::uint8_t vsync = 0;          // no screen edits it
  std::uint8_t reserved117[3] = {};
  std::int32_t sysVar[33] = {};  // the script's $SYS[0]..$SYS[32]
};

static_assert(sizeof(SYSTEMDATA) == 252);
static_assert(std::is_standard_layout_v<SYSTEMDATA> && std::is_trivially_copyable_v<SYSTEMDATA>);
static_assert(offsetof(SYSTEMDATA, windowMode) == 0);
static_assert(offsetof(SYSTEMDATA, textSpeed) == 4);
static_assert(offsetof(SYSTEMDATA, autoSpeed) == 12);
static_assert(offsetof(SYSTEMDATA, textStyle) == 16);
static_assert(offsetof(SYSTEMDATA, skipUnread) == 20);
static_assert(offsetof(SYSTEMDATA, effectSpeed) == 24);
static_assert(offsetof(SYSTEMDATA, autoAtChoice) == 28);
static_assert(offsetof(SYSTEMDATA, skipAtChoice) == 29);
static_assert(offsetof(SYSTEMDATA, bgmEnabled) == 30);
static_assert(offsetof(SYSTEMDATA, bgmLevel) == 32);
static_assert(offsetof(SYSTEMDATA, seEnabled) == 36);
static_assert(offsetof(SYSTEMDATA, seLevel) == 40);
static_assert(offsetof(SYSTEMDATA, voiceEnabled) == 44);
static_assert(offsetof(SYSTEMDATA, voiceLevel) == 48);
static_assert(offsetof(SYSTEMDATA, speakerVoiceEnabled) == 52);
static_assert(offsetof(SYSTEMDATA, speakerVoiceLevel) == 64);
static_assert(offsetof(SYSTEMDATA, movieLevel) == 104);
static_assert(offsetof(SYSTEMDATA, movieResolution) == 109);
static_assert(offsetof(SYSTEMDATA, overwriteConfirm) == 110);
static_assert(offsetof(SYSTEMDATA, fileCacheSize) == 112);
static_assert(offsetof(SYSTEMDATA, vsync) == 116);
static_assert(offsetof(SYSTEMDATA, sysVar) == 120);

// Resets the record to the defaults of a first start.
void SystemData_Defaults(SYSTEMDATA& data);

// Reads <gameDir>/system.dat. False, with `data` left as it was, when the file is absent,
// unreadable or not exactly 252 bytes (the last two with a log line). A setting outside its range
// (a damaged or edited file) is replaced by its default with a log line, so no caller ever indexes
// a table with it.
bool SystemData_Read(SYSTEMDATA& data, const std::filesystem::path& gameDir = ".");

// Replaces <gameDir>/system.dat atomically. False (and a log line) when it cannot be written; the
// old file then stays as it was.
bool SystemData_Write(const SYSTEMDATA& data, const std::filesystem::path& gameDir = ".");

// The script's system variables $SYS[0]..$SYS[32].
inline constexpr int kSysVarCount = 33;
inline constexpr int kSysVarMaxIndex = kSysVarCount - 1;

constexpr bool IsSysVarIndex(int index) { return index >= 0 && index < kSysVarCount; }

// The value of $SYS[index], or nullopt outside 0-32.
std::optional<std::int32_t> GetSysVar(const SYSTEMDATA& data, int index);

// Stores $SYS[index] and writes system.dat at once, so a change made by a script is on disk even
// if the player quits right after. False when the index is outside 0-32 (nothing changes) or when
// the file could not be written (the value is kept in memory).
bool SetSysVar(SYSTEMDATA& data, int index, std::int32_t value,
               const std::filesystem::path& gameDir = ".");

}  // namespace advrun
