#pragma once
// The pieces of SYSTEM\menu.png (256x256) that the story overlay and its system menu draw: the
// round menu button and the close button (normal, highlighted), the auto and skip buttons (off,
// on) and the four system-menu items (normal, highlighted).
#include "screens/widgets/picture_sheet.h"

namespace advrun::story_menu {

inline constexpr char kPictureName[] = "SYSTEM\\menu.png";

inline constexpr SheetPiece kMenuButton[2] = {{0, 0, 32, 32}, {32, 0, 32, 32}};
inline constexpr SheetPiece kCloseButton[2] = {{64, 0, 32, 32}, {96, 0, 32, 32}};
inline constexpr SheetPiece kAutoButton[2] = {{128, 0, 64, 16}, {128, 16, 64, 16}};
inline constexpr SheetPiece kSkipButton[2] = {{192, 0, 64, 16}, {192, 16, 64, 16}};
// Save, load, settings, title; [k][0] normal, [k][1] highlighted.
inline constexpr SheetPiece kMenuItems[4][2] = {
    {{0, 32, 128, 32}, {128, 32, 128, 32}},
    {{0, 64, 128, 32}, {128, 64, 128, 32}},
    {{0, 96, 128, 32}, {128, 96, 128, 32}},
    {{0, 128, 128, 32}, {128, 128, 128, 32}},
};

// Where they are drawn.
inline constexpr Rect kMenuButtonRect{752, 412, 784, 444};
inline constexpr Rect kAutoRect{688, 428, 752, 444};
inline constexpr Rect kSkipRect{624, 428, 688, 444};
inline constexpr int kItemTop = 412;
inline constexpr int kItemBottom = 444;
inline constexpr int kItemWidth = 128;
inline constexpr int kItemRestLeft = 240;

// Degrees per elapsed millisecond while the pointer rests on the round button.
inline constexpr float kTurnPerMs = 0.36f;
inline constexpr int kIdleAlpha = 128;
inline constexpr int kButtonIdleAlpha = 170;

}  // namespace advrun::story_menu
