#include <gtest/gtest.h>

#include "platform/window/game_cursor_picture.h"

namespace advrun {
namespace {

TEST(GameCursorPicture, ArrowIsOpaqueAtTheHotSpotOutlinedAndClearElsewhere) {
  auto pixels = DrawGameCursorPicture();
  auto at = [&](int x, int y) { return pixels[y * kGameCursorSize + x]; };
  EXPECT_EQ(at(kGameCursorHotX, kGameCursorHotY) >> 24, 255u);
  EXPECT_EQ(at(31, 0), 0u);  // far corner: transparent
  EXPECT_EQ(at(31, 31), 0u);
  EXPECT_EQ(at(0, 12), 0xFF301808u);  // the dark outline left of the shaft
  int opaque = 0;
  for (std::uint32_t p : pixels) opaque += (p >> 24) == 255;
  EXPECT_GT(opaque, 120);
  EXPECT_LT(opaque, 500);
}

}  // namespace
}  // namespace advrun
