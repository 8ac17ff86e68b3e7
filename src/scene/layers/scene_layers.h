#pragma once
// The layers of the story scene: two background screens and three character slots, each picture
// a tile grid. A new picture always goes into the screen or buffer that is not shown; transitions
// then reveal it. This is the state the loaders fill, the transitions animate and the story scene
// draws; it draws itself only in the static case (no transition running).
#include <array>
#include <string>

#include "scene/layers/tile_grid.h"

namespace advrun {

class GraphicsContext;

inline constexpr int kBackgroundColumns = 50;  // 800 pixels
inline constexpr int kCharacterColumns = 32;   // 512 pixels
inline constexpr int kLayerRows = 38;          // 608 pixels: the last row shows 8 picture rows
inline constexpr int kCharacterSlots = 3;
inline constexpr int kCharacterPositions = 5;
// x of a character picture's left edge for each position index (144 centres a 512-pixel picture).
inline constexpr int kCharacterPositionX[kCharacterPositions] = {-86, 0, 144, 288, 376};
// The shadow of a character: drawn before it, offset by this much, at half its alpha.
inline constexpr int kShadowOffset = 8;

struct BackgroundScreens {
  std::array<TileGrid, 2> screens;
  int currentScreen = 0;
  // The name each screen last loaded (the cache key) and the last name loaded successfully
  // (saved with the game).
  std::array<std::string, 2> lastLoaded;
  std::array<std::string, 2> savedName;

  int Other() const { return 1 - currentScreen; }
};

struct CharacterSlot {
  std::array<TileGrid, 2> buffers;
  int currentBuffer = 0;
  bool visible = false;
  int positionIndex = 0;
  bool shadow = true;
  // The alpha the slot's last fade left (animations draw with it).
  int fadeAlpha = 255;
  std::array<std::string, 2> lastLoaded;
  std::array<std::string, 2> savedName;

  int Other() const { return 1 - currentBuffer; }
  int X() const { return kCharacterPositionX[positionIndex]; }
};

class SceneLayers {
 public:
  // Makes the two background screens and the 3 x 2 character buffers, blank (their pages, up to
  // 2 x 8 and 3 x 2 x 5, come with the pictures).
  void Create(GraphicsContext& context);
  void Release();

  // Screen 0 tiles at 255 and screen 1 tiles at `alpha`.
  void SetBackgroundAlpha(int alpha);
  void SetCharacterAlpha(int slot, int buffer, int alpha);
  void ClearCharacterImage(int slot, int buffer);
  // Buffer 0, hidden, shadow on, position 0.
  void ResetCharacterSlot(int slot);

  // The static background: the current screen at the shake offsets.
  void DrawBackground(GraphicsContext& context) const;
  // A background screen at an offset, with its tile alphas.
  void DrawScreen(GraphicsContext& context, int screen, int dx, int dy) const;
  // The static characters: each visible slot's current buffer at its position, 255.
  void DrawCharacters(GraphicsContext& context) const;
  // A slot's picture (and its shadow when the slot has one) at (x, y) plus the shake offsets;
  // `alpha` < 0 keeps the tile alphas.
  void DrawSlot(GraphicsContext& context, int slot, int buffer, int x, int y, int alpha) const;

  BackgroundScreens background;
  std::array<CharacterSlot, kCharacterSlots> characters;
  int shakeX = 0;
  int shakeY = 0;
};

}  // namespace advrun
