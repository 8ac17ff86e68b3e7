#pragma once
// Where the history screen draws and what it draws from: the pieces of SYSTEM\backlog.png
// (256x256) and the places of the sliding buttons and the scroll bar in the frame.
//   (0, 0) / (0, 16)     128 x 16 rollback button, normal / highlighted
//   (128, 0) / (128, 16)  64 x 16 return button, normal / highlighted
//   (192, 0) / (192, 16)  64 x 16 voice-replay button, normal / highlighted
//   (0, 32)               16 x 16 up arrow, white (tinted while pointed at; turned for "down")
//   (16, 32)              16 x 16 scroll-bar thumb, white
//   (32, 32)              16 x 67 scroll-bar track, white (drawn faint)
#include <cstdint>

#include "platform/core/geometry/rect.h"
#include "screens/widgets/picture_sheet.h"

namespace advrun::history_layout {

inline constexpr char kPictureName[] = "SYSTEM\\backlog.png";

inline constexpr SheetPiece kRollbackButton[2] = {{0, 0, 128, 16}, {0, 16, 128, 16}};
inline constexpr SheetPiece kReturnButton[2] = {{128, 0, 64, 16}, {128, 16, 64, 16}};
inline constexpr SheetPiece kVoiceButton[2] = {{192, 0, 64, 16}, {192, 16, 64, 16}};
inline constexpr SheetPiece kArrow{0, 32, 16, 16};
inline constexpr SheetPiece kThumb{16, 32, 16, 16};
inline constexpr SheetPiece kTrack{32, 32, 16, 67};

// The controls a pointer or the arrow keys pick; the keys of the decision rule act on it.
enum Control {
  kNone = 0,
  kRollback = 1,
  kReturn = 2,
  kUp = 3,
  kDown = 4,
  kScrollBar = 5,
  kVoice = 6
};

// The buttons slide in from the right edge and stop at their places.
inline constexpr float kRollbackStartX = 800.0f;
inline constexpr float kReturnStartX = 1056.0f;
inline constexpr float kRollbackRestX = 576.0f;
inline constexpr float kReturnRestX = 704.0f;
inline constexpr float kSlidePerMs = 0.896f;
inline constexpr int kButtonY = 572;
// The voice button rides just left of the rollback button.
inline constexpr float kVoiceOffsetX = -72.0f;

// Pointer zones of the buttons (the pointer strictly inside).
inline constexpr int kZoneTop = 557;
inline constexpr int kZoneBottom = 603;
inline constexpr int kRollbackZoneLeft = 577;
inline constexpr int kRollbackZoneRight = 703;
inline constexpr int kReturnZoneLeft = 705;
inline constexpr int kReturnZoneRight = 767;
inline constexpr int kVoiceZoneLeft = 505;
inline constexpr int kVoiceZoneRight = 567;

// The scroll bar's arrows (tested with the pointer box).
inline constexpr Rect kUpArrow{760, 446, 776, 462};
inline constexpr Rect kDownArrow{760, 533, 776, 549};
inline constexpr int kTrackX = 760;
inline constexpr int kTrackY = 464;
inline constexpr int kTrackAlpha = 64;
inline constexpr std::uint32_t kHighlight = 0xFFB060;

// The history's text colour (16-bit A4R4G4B4): the older pages read in pale yellow.
inline constexpr std::uint16_t kHistoryTextColor = 0xFFF0;

}  // namespace advrun::history_layout
