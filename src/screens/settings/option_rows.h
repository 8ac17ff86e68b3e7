#pragma once
// The rows of the settings screen, page by page: each row is a label and a set of mutually
// exclusive options laid out left to right, bound to one field of the settings record. Row r of a
// page lies at y = 64 (r + 1); option j of a row is hit in x0 + step j .. + width, 16 pixels high.
// Pages 0 and 1 are the game's own; page 2 and the last two rows of page 1 carry the fields the
// record always had but no screen edited (movie sound and resolution, per-speaker voice levels).
#include <string>
#include <vector>

#include "platform/core/geometry/rect.h"
#include "storage/system_data.h"

namespace advrun {

enum class OptionField {
  kWindowMode,  // chosen by switching the window, never stored directly
  kTextSpeed,
  kTextStyle,
  kAutoSpeed,
  kSkipUnread,
  kAutoAtChoice,
  kSkipAtChoice,
  kEffectSpeed,
  kMusicLevel,
  kEffectLevel,
  kVoiceLevel,
  kMovieLevel,
  kMovieResolution,
  kSpeakerVoiceLevel,
};

struct OptionRow {
  std::string label;                  // UTF-8
  std::vector<std::string> captions;  // UTF-8, one per option
  int x0 = 0;
  int step = 0;
  int width = 0;
  OptionField field = OptionField::kTextSpeed;
  int speaker = 0;  // kSpeakerVoiceLevel: index into the nine per-speaker levels
};

inline constexpr int kOptionPageCount = 3;
inline constexpr int kOptionRowsPerPage = 8;
inline constexpr int kOptionRowPitch = 64;
inline constexpr int kOptionHitHeight = 16;

// The rows of `page` (0 .. kOptionPageCount - 1); empty for other pages.
const std::vector<OptionRow>& OptionRowsOfPage(int page);

// Top of row `rowIndex` (its options and their hit rectangles).
constexpr int OptionRowY(int rowIndex) { return kOptionRowPitch * (rowIndex + 1); }

// Where option `option` of the row at `rowIndex` is hit.
Rect OptionHitRect(const OptionRow& row, int rowIndex, int option);

// The option that shows the field's current value, or -1 when the value matches none.
int CurrentOption(const OptionRow& row, const SYSTEMDATA& data);

// Stores the value of `option` into the row's field. The window mode is not stored here (the
// window switch changes it); false for it and for an option out of range.
bool StoreOption(const OptionRow& row, int option, SYSTEMDATA& data);

}  // namespace advrun
