#pragma once
// The live state of a clickable block: for each region its entries (an int and a flag), the entry
// it runs next, the region chosen last and the read position of the block's start, with the name
// of its region mask. The save record takes a copy at every text command (with the read position
// of that command), so a save made in the clickable screen comes back to the tables as they stood
// when that text was shown, not as the block's end moved them afterwards.
#include <cstdint>
#include <string>

#include "script/save_data.h"

namespace advrun {

struct ClickableTables {
  ClickableEntry entries[kClickableRegions][kClickableEntries] = {};
  std::int32_t next[kClickableRegions] = {};
  std::int32_t region = 0;
  std::int32_t position = 0;
  std::string picture;

  // "]": the chosen region moves on. A set flag jumps to the entry its int names; otherwise a
  // non-negative int steps to the following entry and a negative one stays.
  void EndEntry();

  void StoreInto(SAVEDATA& record) const;
  void TakeFrom(const SAVEDATA& record);
};

}  // namespace advrun
