#pragma once
// Which history entry the history screen shows, and where: entering on the page before the
// current one, paging up and down, the scroll bar's pointer-to-entry mapping and its thumb.
// Entries are numbered from 0 (oldest) to count - 1 (the page on screen in the story); the screen
// shows 0 .. count - 2, never the current page itself.
namespace advrun::history_index {

// The scroll bar: its track and the zone in which a held left button drags the thumb.
inline constexpr int kBarLeft = 760;
inline constexpr int kBarRight = 776;
inline constexpr int kTrackTop = 464;
inline constexpr int kTrackBottom = 531;
inline constexpr int kThumbOrigin = 468;
inline constexpr int kThumbTravel = 55;
inline constexpr int kThumbHalf = 6;
inline constexpr int kStepSpan = 63;

// The screen opens only when there is an older page to read.
constexpr bool CanEnter(int count) { return count > 1; }
constexpr int FirstShown(int count) { return count - 2; }
constexpr int LastShown(int count) { return count - 2; }

// One entry older; the oldest stays.
constexpr int PageUp(int index) { return index < 2 ? 0 : index - 1; }

struct PageDownResult {
  bool leave;  // the newest entry was shown: the screen closes (as its return button)
  int index;
};
// One entry newer. Past the newest entry the keys and the wheel leave the screen; the down
// arrow (`mayLeave` false) stays on it.
constexpr PageDownResult PageDown(int index, int count, bool mayLeave) {
  if (index >= LastShown(count)) return {mayLeave, LastShown(count)};
  return {false, index + 1};
}

// The bar exists only with more than one entry to choose from.
constexpr bool HasScrollBar(int count) { return count > 2; }

// The entry under a pointer at `y` on the bar (count > 2).
constexpr int EntryAtBarY(int y, int count) {
  const int step = kStepSpan / (count - 1);
  const int entry = ((y - kThumbOrigin) - step / 2) / step;
  if (entry < 0) return 0;
  if (entry > LastShown(count)) return LastShown(count);
  return entry;
}

// True while the pointer is strictly inside the bar's drag zone.
constexpr bool OnBar(int x, int y) {
  return x > kBarLeft && x < kBarRight && y > kTrackTop && y < kTrackBottom;
}

// The top of the 16x16 thumb for the shown entry (count > 2).
constexpr int ThumbTop(int index, int count) {
  return kThumbOrigin + kThumbTravel * index / (count - 2) - kThumbHalf;
}

}  // namespace advrun::history_index
