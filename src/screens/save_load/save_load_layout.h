#pragma once
// Where everything of the save/load screen sits in the 800x600 frame, and the colours it uses.
// Rectangles have exclusive right and bottom edges.
#include <cstdint>

#include "platform/core/geometry/rect.h"

namespace advrun::save_load_layout {

// Five cells on a page: cell = 2 x row + column; the sixth place (row 2, column 1) holds none.
inline constexpr int kCellWidth = 340;
inline constexpr int kCellHeight = 120;
inline constexpr int kCellHitWidth = 354;
constexpr int CellX(int cell) { return 53 + 354 * (cell % 2); }
constexpr int CellY(int cell) { return 144 + 135 * (cell / 2); }
constexpr Rect CellHit(int cell) {
  return {CellX(cell), CellY(cell), CellX(cell) + kCellHitWidth, CellY(cell) + kCellHeight};
}

inline constexpr int kThumbWidth = 160;
inline constexpr int kThumbHeight = 120;
// The thumbnail's part of its 256x256 slot texture.
inline constexpr float kThumbU = 160.0f / 256.0f;
inline constexpr float kThumbV = 120.0f / 256.0f;
// The label beside the thumbnail, relative to the cell.
inline constexpr int kLabelLeft = 169, kLabelTop = 9, kLabelRight = 319, kLabelBottom = 129;

inline constexpr std::uint32_t kSavePanelTint = 0xFF6060;
inline constexpr std::uint32_t kLoadPanelTint = 0xA0A0FF;
inline constexpr int kPanelAlpha = 128;
inline constexpr std::uint32_t kSelectionColour = 0xFFFFAAAA;

// The overwrite toggle (save face only) and its explanation.
inline constexpr Rect kToggle{53, 560, 85, 592};
inline constexpr int kExplainBoxX = 101, kExplainBoxY = 572, kExplainBoxW = 256, kExplainBoxH = 8;
inline constexpr Rect kExplainText{101, 570, 357, 586};
inline constexpr std::uint32_t kExplainColour = 0xFFCC99;
inline constexpr float kFadeRisePerMs = 0.5f;
inline constexpr float kFadeFallPerMs = 0.2f;

// Page tabs.
inline constexpr int kTabSize = 32;
constexpr Rect TabRect(int i) { return {576 + 32 * i, 512, 608 + 32 * i, 544}; }
inline constexpr std::uint32_t kTabPageTint = 0xCCFF99;
inline constexpr std::uint32_t kTabHoverTint = 0xFF6060;

inline constexpr Rect kBackButton{728, 528, 792, 592};

// The overwrite question.
inline constexpr int kDialogX = 240, kDialogY = 236, kDialogW = 320, kDialogH = 128;
inline constexpr Rect kDialogYes{256, 332, 384, 364};
inline constexpr Rect kDialogNo{416, 332, 544, 364};
inline constexpr Rect kDialogText{240, 268, 560, 300};

// Values of the cursor besides the cells 0-4.
inline constexpr int kCursorBack = -1;
inline constexpr int kCursorTab = -2;
inline constexpr int kCursorToggle = -3;

}  // namespace advrun::save_load_layout
