#pragma once
// The save slots on disk. SAVE\<n>.dat holds exactly one SAVEDATA record, nothing else, and
// SAVE\<n>.bmp the slot's thumbnail (n written with "%d"). Both are replaced atomically (a
// temporary file, flushed, renamed over the old one), so a crash or a full disk in the middle of a
// save leaves the previous save whole. Save files are outside data: a short, long, foreign or
// damaged file is reported as such and never read past its end.
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>

#include "script/save_data.h"

namespace advrun {

// Five pages of five cells. The page row has five tabs; all five pages hold usable slots.
inline constexpr int kSaveSlotsPerPage = 5;
inline constexpr int kSavePageCount = 5;
inline constexpr int kSaveSlotCount = kSaveSlotsPerPage * kSavePageCount;

// "SAVE\<n>.dat" and "SAVE\<n>.bmp".
std::string SaveRecordName(int slot);
std::string SaveThumbnailName(int slot);

enum class SaveReadResult {
  kOk,
  kMissing,       // no file, or it cannot be opened
  kWrongSize,     // not exactly one record long (a short or foreign file)
  kWrongVersion,  // a record of another version of the game
};

// Checks file bytes and copies them into `record` only when they are one record of this version;
// `record` is untouched otherwise.
SaveReadResult DecodeSaveRecord(std::span<const std::uint8_t> bytes, SAVEDATA* record);

// Reads SAVE\<slot>.dat of the game folder (the current directory). Logs nothing.
SaveReadResult ReadSaveRecord(int slot, SAVEDATA* record);

// Replaces SAVE\<slot>.dat with the record (creating SAVE when needed). False on failure, the old
// file then stays as it was.
bool WriteSaveRecord(int slot, const SAVEDATA& record);

// The modification time of SAVE\<slot>.dat; nullopt when it cannot be read.
std::optional<std::time_t> SaveRecordTime(int slot);

}  // namespace advrun
