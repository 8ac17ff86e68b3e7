/*
 * Moves a region's next-entry pointer at the end of a clickable entry and copies the tables into
 * and out of the save record.
 */
#include "script/clickable_tables.h"

#include <algorithm>
#include <iterator>

namespace advrun {

void ClickableTables::EndEntry() {
  if (region < 0 || region >= kClickableRegions) return;
  std::int32_t& index = next[region];
  // A pointer already outside the table is left alone and never dereferenced.
  if (index < 0 || index >= kClickableEntries) return;
  const ClickableEntry& entry = entries[region][index];
  if (entry.flag) {
    // For example, next[2]=3 with the flag clear and value 5 steps to 4. With the flag set it
    // jumps to 5.
    index = entry.value;
  } else if (entry.value >= 0) {
    ++index;
  }
}

void ClickableTables::StoreInto(SAVEDATA& record) const {
  // The 2D arrays are contiguous, so the whole table is copied as one flat run of regions times
  // entries.
  std::copy(&entries[0][0], &entries[0][0] + kClickableRegions * kClickableEntries,
            &record.clickMap[0][0]);
  std::copy(std::begin(next), std::end(next), record.clickParams);
  record.clickRegion = region;
  record.clickPosition = position;
  StoreFixedText(record.clickPicture, picture);
}

void ClickableTables::TakeFrom(const SAVEDATA& record) {
  std::copy(&record.clickMap[0][0], &record.clickMap[0][0] + kClickableRegions * kClickableEntries,
            &entries[0][0]);
  std::copy(std::begin(record.clickParams), std::end(record.clickParams), next);
  region = record.clickRegion;
  position = record.clickPosition;
  picture = std::string(FixedText(record.clickPicture));
}

}  // namespace advrun
