#pragma once
// The text window's tile effect: the 800x128 window cut into 50x8 tiles of 16x16 that vanish
// (modes 0, 2) or appear (modes 1, 3) row by row with random delays, each tile shrinking or
// growing as it fades. This class holds the per-tile state and says, frame by frame, which tiles
// to draw where; the text window draws them.
#include <array>
#include <cstdint>
#include <vector>

namespace advrun {

// The game's pseudo-random numbers (0-32767), seeded like the C runtime at start-up, so a headless
// run gives the same effect every time.
class GameRandom {
 public:
  int Next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }
  void Seed(std::uint32_t seed) { state_ = seed; }

 private:
  std::uint32_t state_ = 1;
};

class WindowEffect {
 public:
  static constexpr int kColumns = 50;
  static constexpr int kRows = 8;
  static constexpr int kTileSize = 16;
  static constexpr int kTiles = kColumns * kRows;

  // One tile to draw this frame, in frame pixels.
  struct TileDraw {
    int column = 0;
    int row = 0;
    float x = 0, y = 0, w = 0, h = 0;
    bool deformed = false;  // deformed tiles blend additively with the alphas below
    int topAlpha = 0;
    int bottomAlpha = 0;
  };

  // Modes 0-3 set up the tiles; other modes only set the active flag and the mode.
  void Start(int mode, GameRandom& random);
  bool Active() const { return active_; }
  // Stops the effect at once.
  void End() { active_ = false; }
  int Mode() const { return mode_; }

  // Advances the effect by `dt` ms and returns the tiles to draw at window y `windowY` with
  // window alpha `windowAlpha`. The effect ends on a frame with nothing left to draw (hide) or
  // with every tile whole (show).
  const std::vector<TileDraw>& Step(int dt, int windowY, int windowAlpha);

  int TileDelay(int column, int row) const { return delay_[row * kColumns + column]; }
  int TileAlpha(int column, int row) const { return alpha_[row * kColumns + column]; }

 private:
  void AddTile(int column, int row, int windowY, int windowAlpha, bool whole);

  bool active_ = false;
  int mode_ = 0;
  std::array<int, kTiles> delay_{};
  std::array<int, kTiles> alpha_{};
  std::vector<TileDraw> draws_;
};

}  // namespace advrun
