#pragma once
// The 160x120 thumbnail of a save: every fifth pixel of the 800x600 frame in both directions
// (point sampling, no filter), kept in a CDIB and written as its BMP file. Frame row k goes into
// stored row k, so the file keeps the game's byte layout: a viewer that honours the bottom-up
// header shows it upside down, and the game, which copies stored rows in order, shows it upright.
#include <cstdint>
#include <vector>

#include "graphics/cdib.h"

namespace advrun {

inline constexpr int kThumbnailWidth = 160;
inline constexpr int kThumbnailHeight = 120;
inline constexpr int kThumbnailStep = 5;
// The slot textures hold the thumbnail in their top-left corner.
inline constexpr int kThumbnailTextureSize = 256;

// Makes `canvas` a black 160x120 picture and, when `frame` holds a whole 800x600 ARGB frame (top
// row first), samples it. The pixels are stored without alpha, as a screen copy leaves them.
void CaptureThumbnail(const std::vector<std::uint32_t>& frame, CDIB* canvas);

// The 256x256 XRGB texture picture of a thumbnail read back from its file: its 120 stored rows
// in order at the top, the rest black. Empty when the canvas is not a 160x120 thumbnail (a
// foreign BMP), so a picture of another size is never read past its end.
std::vector<std::uint32_t> ThumbnailTexturePixels(const CDIB& canvas);

}  // namespace advrun
