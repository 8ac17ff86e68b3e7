/*
 * Loads, checks and stores system.dat through the fixed-size record helpers. The file is read into
 * a local record, its ranged settings are repaired, and only then is it copied to the caller, so a
 * failed read leaves the caller's settings as they were. Writes store the struct's bytes
 * unchanged, which the endianness assertion permits.
 */
#include "storage/system_data.h"

#include <bit>
#include <string>

#include "app/base/log.h"
#include "storage/record_file.h"

namespace advrun {
namespace {

// The record is copied to and from memory as raw bytes, so a big-endian build is refused rather
// than writing a file in the wrong byte order.
static_assert(std::endian::native == std::endian::little,
              "system.dat is little-endian and is copied to and from memory unchanged");

// Settings that index fixed tables elsewhere (delays, volumes, effect kinds) are brought back into
// range here, once, instead of trusting every user of the record to check them.
void RepairRange(std::int32_t& field, std::int32_t low, std::int32_t high, std::int32_t fallback,
                 const char* what) {
  // Both ends are inclusive; for example, a text speed of 9 against 0-7 is logged and replaced by
  // the default 5.
  if (field >= low && field <= high) return;
  LogLine(kLogError, std::string("system.dat: ") + what + " " + std::to_string(field) +
                         " is out of range; the default is used");
  field = fallback;
}

// The byte flags, fileCacheSize and the system variables are not checked and are kept as loaded.
void RepairRanges(SYSTEMDATA& data) {
  // A value-constructed record holds the first-start values, so each fallback follows the member
  // initialisers in the header.
  const SYSTEMDATA defaults;
  RepairRange(data.textSpeed, 0, 7, defaults.textSpeed, "text speed");
  RepairRange(data.autoSpeed, 0, 7, defaults.autoSpeed, "auto-click speed");
  RepairRange(data.textStyle, 0, 2, defaults.textStyle, "text style");
  RepairRange(data.effectSpeed, 0, 2, defaults.effectSpeed, "effect speed");
  RepairRange(data.bgmLevel, 0, 8, defaults.bgmLevel, "music level");
  RepairRange(data.seLevel, 0, 8, defaults.seLevel, "sound-effect level");
  RepairRange(data.voiceLevel, 0, 8, defaults.voiceLevel, "voice level");
  // Each of the nine levels is checked on its own, so one bad slot resets only itself to 8.
  for (std::int32_t& level : data.speakerVoiceLevel) {
    RepairRange(level, 0, 8, 8, "speaker voice level");
  }
  RepairRange(data.movieLevel, 0, 8, defaults.movieLevel, "movie sound level");
}

}  // namespace

// Assigning a fresh record also zeroes the reserved bytes.
void SystemData_Defaults(SYSTEMDATA& data) { data = SYSTEMDATA{}; }

bool SystemData_Read(SYSTEMDATA& data, const std::filesystem::path& gameDir) {
  SYSTEMDATA loaded;
  if (ReadRecordFile(kSystemDataFileName, gameDir, &loaded, sizeof loaded) !=
      RecordReadResult::kOk) {
    return false;
  }
  // Repair runs before the copy, so the caller never sees an out-of-range value.
  RepairRanges(loaded);
  data = loaded;
  return true;
}

bool SystemData_Write(const SYSTEMDATA& data, const std::filesystem::path& gameDir) {
  return WriteRecordFile(kSystemDataFileName, gameDir, &data, sizeof data);
}

std::optional<std::int32_t> GetSysVar(const SYSTEMDATA& data, int index) {
  if (!IsSysVarIndex(index)) return std::nullopt;
  // The index is checked first, so access stays within the 33 elements.
  return data.sysVar[index];
}

bool SetSysVar(SYSTEMDATA& data, int index, std::int32_t value,
               const std::filesystem::path& gameDir) {
  if (!IsSysVarIndex(index)) return false;
  // The value is stored before the write, so a failed write returns false but keeps the new value
  // in memory.
  data.sysVar[index] = value;
  return SystemData_Write(data, gameDir);
}

}  // namespace advrun
