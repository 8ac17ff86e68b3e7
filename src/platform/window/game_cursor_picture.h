#pragma once
// The picture of the game's cursor, drawn in code: a 32x32 arrow with a warm gradient and a dark
// outline, hot spot at its tip.
#include <array>
#include <cstdint>

namespace advrun {

inline constexpr int kGameCursorSize = 32;
inline constexpr int kGameCursorHotX = 1;
inline constexpr int kGameCursorHotY = 1;

// 32x32 pixels as 0xAARRGGBB, top row first.
std::array<std::uint32_t, kGameCursorSize * kGameCursorSize> DrawGameCursorPicture();

}  // namespace advrun
