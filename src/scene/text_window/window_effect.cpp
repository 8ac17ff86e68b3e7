/*
 * Runs the tile effect frame by frame. Start gives every tile a random delay, staggered by row,
 * and a starting alpha. Each Step then counts delays down, fades tiles by 2 per ms and collects a
 * TileDraw for every tile still to be seen, through AddTile. Start must come before Step. Step
 * reuses one draw list, so the returned reference is only good until the next Step.
 */
#include "scene/text_window/window_effect.h"

namespace advrun {

void WindowEffect::Start(int mode, GameRandom& random) {
  mode_ = mode;
  active_ = true;
  if (mode < 0 || mode > 3) return;
  const bool hide = mode == 0 || mode == 2;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int i = row * kColumns + column;
      // Each row waits 64 ms more than the previous one, plus 0-63 ms of jitter: hiding row 2 with
      // r % 64 = 10 waits 138 ms; when showing, row 7 starts first.
      const int r = random.Next();
      // Hiding starts at the top row, showing at the bottom row.
      delay_[i] = r % 64 + 64 * (hide ? row : kRows - 1 - row);
      alpha_[i] = hide ? 255 : 0;
    }
  }
}

void WindowEffect::AddTile(int column, int row, int windowY, int windowAlpha, bool whole) {
  TileDraw tile;
  tile.column = column;
  tile.row = row;
  const float x = static_cast<float>(kTileSize * column);
  const float y = static_cast<float>(windowY + kTileSize * row);
  // Rounded down before doubling: window alpha 255 gives 170.
  const int baseAlpha = (windowAlpha / 3) * 2;
  if (whole) {
    tile.x = x;
    tile.y = y;
    tile.w = tile.h = kTileSize;
    tile.topAlpha = tile.bottomAlpha = baseAlpha;
  } else {
    const int alpha = alpha_[row * kColumns + column];
    const int d = (alpha - 255) / 16;  // zero or negative
    // With tile alpha 127, d is -8: this style draws the tile 8 wide and 48 tall, shifted 4 right
    // and 16 up.
    if (mode_ == 0 || mode_ == 1) {
      tile.x = x - static_cast<float>(d / 2);
      tile.y = y + static_cast<float>(2 * d);
      tile.w = static_cast<float>(kTileSize + d);
      tile.h = static_cast<float>(kTileSize - 4 * d);
    } else {
      // This style shrinks both sides by 2*d and moves the tile right by 2*d and down by d: alpha
      // 191 gives d = -4 and an 8x8 tile at x+8, y+4.
      tile.x = x - static_cast<float>(2 * d);
      tile.y = y - static_cast<float>(d);
      tile.w = tile.h = static_cast<float>(kTileSize + 2 * d);
    }
    tile.deformed = true;
    // Goes from 127 at tile alpha 255 down to 0 at tile alpha 0.
    tile.topAlpha = 127 - (255 - alpha) / 2;
    tile.bottomAlpha = baseAlpha;
  }
  draws_.push_back(tile);
}

const std::vector<WindowEffect::TileDraw>& WindowEffect::Step(int dt, int windowY,
                                                              int windowAlpha) {
  // Cleared first so an inactive or ended effect returns an empty list.
  draws_.clear();
  if (!active_) return draws_;
  if (mode_ < 0 || mode_ > 3) {
    // No tile rule exists for other modes; ending at once keeps the window and the story from
    // waiting for an effect that can never finish.
    active_ = false;
    return draws_;
  }
  const bool hide = mode_ == 0 || mode_ == 2;
  int whole = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int i = row * kColumns + column;
      if (hide) {
        // Hiding: whole until the delay is negative, then fading; a tile at alpha 0 or below is no
        // longer drawn.
        if (delay_[i] >= 0) {
          AddTile(column, row, windowY, windowAlpha, true);
          delay_[i] -= dt;
        } else if (alpha_[i] > 0) {
          AddTile(column, row, windowY, windowAlpha, false);
          alpha_[i] -= 2 * dt;
        }
      } else {
        if (delay_[i] >= 0) {
          delay_[i] -= dt;
        } else if (alpha_[i] > 254) {
          AddTile(column, row, windowY, windowAlpha, true);
          ++whole;
        } else {
          AddTile(column, row, windowY, windowAlpha, false);
          alpha_[i] += 2 * dt;
        }
      }
    }
  }
  if (hide ? draws_.empty() : whole == kTiles) active_ = false;
  return draws_;
}

}  // namespace advrun
