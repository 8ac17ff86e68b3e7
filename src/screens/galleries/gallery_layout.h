#pragma once
// Where the gallery screens place their pieces in the 800x600 frame. Rectangles have exclusive
// right and bottom edges.
#include <algorithm>
#include <cstdint>

#include "platform/core/geometry/rect.h"

namespace advrun::gallery_layout {

// The thumbnail grid of the CG gallery and the scene recollection: three rows of four cells.
inline constexpr int kThumbWidth = 160;
inline constexpr int kThumbHeight = 120;
constexpr int CellX(int cell) { return 53 + 177 * (cell % 4); }
constexpr int CellY(int cell) { return 144 + 135 * (cell / 4); }
constexpr Rect CellRect(int cell) {
  return {CellX(cell), CellY(cell), CellX(cell) + kThumbWidth, CellY(cell) + kThumbHeight};
}

// Page tabs, 32x32, in a row ending left of the back button: up to three start at x 608; more
// move left so that none covers the back button or falls off the screen.
inline constexpr int kTabTop = 512;
inline constexpr int kTabSize = 32;
constexpr int TabLeft(int tabCount) { return std::max(0, std::min(608, 712 - kTabSize * tabCount)); }
constexpr Rect TabRect(int tabCount, int i) {
  return {TabLeft(tabCount) + kTabSize * i, kTabTop, TabLeft(tabCount) + kTabSize * (i + 1),
          kTabTop + kTabSize};
}
inline constexpr std::uint32_t kTabPageTint = 0xCCFF99;
inline constexpr std::uint32_t kTabHoverTint = 0xFF6060;

// The back button: drawn at (728, 528) 64x64, hit a little up and left of its picture.
inline constexpr int kBackX = 728, kBackY = 528, kBackSize = 64;
inline constexpr Rect kBackHit{720, 520, 784, 584};

inline constexpr std::uint32_t kSelectionColour = 0xFFFFB060;

// The pending action of a gallery screen.
enum Action : int { kActionNone = -1, kActionView = 0, kActionPage = 1, kActionBack = 3 };

}  // namespace advrun::gallery_layout
