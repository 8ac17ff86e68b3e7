#pragma once
// Where the settings screen puts things (pixels of the 800 x 600 frame; rectangles exclusive on the
// right and bottom) and how SYSTEM\option_parts.png is cut.
#include <cstdint>

#include "platform/core/geometry/rect.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun::option_layout {

inline constexpr int kPointerBox = 8;

// The dark frame under the rows: a rounded box around (32, 32) 664 x 512.
inline constexpr int kFrameX = 32, kFrameY = 32, kFrameW = 664, kFrameH = 512;
inline constexpr std::uint32_t kFrameColour = 0x231206;
inline constexpr int kFrameAlpha = 128;

// The back button is part of CONFIG\OPTION.png; only its place is known here.
inline constexpr Rect kBackButton{728, 528, 792, 592};

// Page tabs on the right, one above the other: tab t is a column of five 32 x 32 pieces from
// y = 22 + 128 t, its 16 x 96 caption at (728, 54 + 128 t), and it is hit where its caption is.
inline constexpr int kTabX = 720;
inline constexpr int kTabPiece = 32;
inline constexpr int kTabPitch = 128;
inline constexpr int kTabTop = 22;
inline constexpr int kTabCaptionX = 728;
inline constexpr int kTabCaptionTop = 54;
inline constexpr int kTabCaptionW = 16, kTabCaptionH = 96;
constexpr int TabColumnY(int tab) { return kTabTop + kTabPitch * tab; }
constexpr int TabCaptionY(int tab) { return kTabCaptionTop + kTabPitch * tab; }
constexpr Rect TabHit(int tab) {
  return {kTabX, TabCaptionY(tab), kTabX + 48, TabCaptionY(tab) + kTabCaptionH};
}

// Row labels: left-aligned in (48, 64 r + 32)-(688, 64 r + 64), first four times in the glow
// colour one pixel up-left and down-right, then white in place; rows after the first are parted
// by a 624 x 2 line at (48, 64 r + 28).
inline constexpr int kLabelLeft = 48, kLabelRight = 688;
inline constexpr std::uint32_t kLabelGlow = 0xFFC47C50;
inline constexpr std::uint32_t kLabelColour = 0xFFFFFFFF;
inline constexpr int kSeparatorW = 624, kSeparatorH = 2;
inline constexpr std::uint32_t kSeparatorColour = 0xFFB060;
inline constexpr int kSeparatorAlpha = 128;

// Options: a rounded box (6 high plus the box's 8-pixel rim) at (x, y + 5), bright for the current
// value, grey otherwise, and the caption in black centred across the option.
inline constexpr int kOptionBoxOffset = 5, kOptionBoxH = 6;
inline constexpr std::uint32_t kOptionOn = 0xFFB060, kOptionOff = 0x8F8F8F;
inline constexpr int kOptionCaptionH = 32;
inline constexpr std::uint32_t kCaptionColour = 0xFF000000;

// SYSTEM\option_parts.png (256 x 256): the tab's top, middle and bottom pieces in column 0 (normal)
// and column 32 (the current page), and the tabs' captions, 16 x 96 each, from x = 64.
inline constexpr char kPartsPicture[] = "SYSTEM\\option_parts.png";
constexpr SheetPiece TabPiece(int part, bool current) {
  return {current ? 32 : 0, 32 * part, kTabPiece, kTabPiece};
}
constexpr SheetPiece TabCaption(int tab) {
  return {64 + kTabCaptionW * tab, 0, kTabCaptionW, kTabCaptionH};
}

}  // namespace advrun::option_layout
