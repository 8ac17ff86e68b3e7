/*
 * Maps between the 800x600 frame and a window of any size, with the frame scaled uniformly to fit
 * and centred, leaving bars on the spare sides.
 */
#include "platform/window/letterbox.h"

#include <algorithm>
#include <cmath>

namespace advrun {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

LetterboxRect FitLetterbox(int windowWidth, int windowHeight) {
  // A non-positive size gives an empty box, and the mapping functions then return coordinates
  // unchanged.
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  // The smaller ratio sets the scale: for 1920x1080, min(2.4, 1.8) = 1.8 gives a 1440x1080 box at
  // x = 240, y = 0.
  const double scale = std::min(static_cast<double>(windowWidth) / kFrameWidth,
                                static_cast<double>(windowHeight) / kFrameHeight);
  const int w = static_cast<int>(std::lround(kFrameWidth * scale));
  const int h = static_cast<int>(std::lround(kFrameHeight * scale));
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

PointerPosition WindowToFramePixels(int windowX, int windowY, int windowWidth, int windowHeight) {
  const LetterboxRect box = FitLetterbox(windowWidth, windowHeight);
  if (box.w <= 0 || box.h <= 0) return {windowX, windowY};
  // Flooring keeps points left of or above the picture negative. At that scale, window x 239 gives
  // -0.56, which becomes -1 rather than 0.
  const double fx = (windowX - box.x) * static_cast<double>(kFrameWidth) / box.w;
  const double fy = (windowY - box.y) * static_cast<double>(kFrameHeight) / box.h;
  return {static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy))};
}

PointerPosition FrameToWindowPixels(int frameX, int frameY, int windowWidth, int windowHeight) {
  const LetterboxRect box = FitLetterbox(windowWidth, windowHeight);
  if (box.w <= 0 || box.h <= 0) return {frameX, frameY};
  // Aims at the pixel's centre: frame x 0 at scale 1.8 gives 240.9, floored to 240.
  const double wx = box.x + (frameX + 0.5) * box.w / static_cast<double>(kFrameWidth);
  const double wy = box.y + (frameY + 0.5) * box.h / static_cast<double>(kFrameHeight);
  return {static_cast<int>(std::floor(wx)), static_cast<int>(std::floor(wy))};
}

}  // namespace advrun
