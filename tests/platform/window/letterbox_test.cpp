#include "platform/window/letterbox.h"

#include <gtest/gtest.h>

namespace advrun {
namespace {

TEST(Letterbox, PictureKeepsItsAspectAndPointerMapsBackIntoFramePixels) {
  struct Case {
    int windowW, windowH;
    int x, y;            // window position
    int frameX, frameY;  // expected frame pixel
  };
  const Case cases[] = {
      {800, 600, 0, 0, 0, 0},
      {800, 600, 799, 599, 799, 599},
      {800, 600, 800, 10, 800, 10},  // just outside stays outside
      {1600, 1200, 1599, 1199, 799, 599},
      {1920, 1080, 240, 0, 0, 0},       // 1440x1080 picture, 240-pixel bars left and right
      {1920, 1080, 239, 540, -1, 300},  // on the left bar: outside the picture
      {1920, 1080, 1680, 540, 800, 300},
      {1024, 1024, 512, 127, 400, -1},  // 1024x768 picture, 128-pixel bars above and below
  };
  for (const Case& c : cases) {
    PointerPosition p = WindowToFramePixels(c.x, c.y, c.windowW, c.windowH);
    EXPECT_EQ(p.x, c.frameX) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.frameY) << c.windowW << "x" << c.windowH << " at " << c.x << "," << c.y;
  }
  LetterboxRect box = FitLetterbox(1920, 1080);
  EXPECT_EQ(box.x, 240);
  EXPECT_EQ(box.w, 1440);
  EXPECT_EQ(FitLetterbox(0, 600).w, 0);
}

}  // namespace
}  // namespace advrun
