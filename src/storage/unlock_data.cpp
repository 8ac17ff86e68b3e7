/*
 * Loads and saves the gallery unlock record through the shared record-file helpers, so callers
 * never deal with the file layout themselves.
 */
#include "storage/unlock_data.h"

#include "storage/record_file.h"

namespace advrun {

void UnlockData_Defaults(UNLOCKDATA& data) { data = UNLOCKDATA{}; }

bool UnlockData_Read(UNLOCKDATA& data, const std::filesystem::path& gameDir) {
  // The read goes into a local copy, and `data` is assigned only on kOk, so a missing or short
  // file never leaves the caller's flags half-overwritten.
  UNLOCKDATA loaded;
  if (ReadRecordFile(kUnlockDataFileName, gameDir, &loaded, sizeof loaded) !=
      RecordReadResult::kOk) {
    return false;
  }
  data = loaded;
  return true;
}

bool UnlockData_Write(const UNLOCKDATA& data, const std::filesystem::path& gameDir) {
  return WriteRecordFile(kUnlockDataFileName, gameDir, &data, sizeof data);
}

}  // namespace advrun
