#pragma once
// Where the 800x600 picture sits in a window of any size (scaled with its aspect kept, centred),
// and the mapping of window positions back into frame pixels. Positions outside the picture map
// outside 0..799 / 0..599, so the game can tell that the pointer has left its area.
#include "platform/input/input_source.h"

namespace advrun {

struct LetterboxRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

LetterboxRect FitLetterbox(int windowWidth, int windowHeight);
PointerPosition WindowToFramePixels(int windowX, int windowY, int windowWidth, int windowHeight);
// The window position of the centre of a frame pixel.
PointerPosition FrameToWindowPixels(int frameX, int frameY, int windowWidth, int windowHeight);

}  // namespace advrun
