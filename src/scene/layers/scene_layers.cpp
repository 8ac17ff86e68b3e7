/*
 * Holds the scene's background screens and character slots, makes and frees their tile grids and
 * draws them. Every draw adds shakeX and shakeY, and both DrawCharacters and the animation go
 * through DrawSlot, which puts a slot's shadow under its picture.
 */
#include "scene/layers/scene_layers.h"

#include "graphics/graphics_context.h"

namespace advrun {
namespace {

constexpr int kNormalBlend = 0;
constexpr int kShadowBlend = 1;

}  // namespace

// Page counts round up: 50 x 38 = 1,900 tiles need 8 pages of 256, and 32 x 38 = 1,216 tiles need
// 5.
void SceneLayers::Create(GraphicsContext& context) {
  for (TileGrid& screen : background.screens) {
    screen.Create(context, kBackgroundColumns, kLayerRows);
  }
  for (CharacterSlot& slot : characters) {
    for (TileGrid& buffer : slot.buffers) buffer.Create(context, kCharacterColumns, kLayerRows);
  }
  background.currentScreen = 0;
  SetBackgroundAlpha(255);
  for (int slot = 0; slot < kCharacterSlots; ++slot) ResetCharacterSlot(slot);
}

void SceneLayers::Release() {
  for (TileGrid& screen : background.screens) screen.Release();
  for (CharacterSlot& slot : characters) {
    for (TileGrid& buffer : slot.buffers) buffer.Release();
  }
}

void SceneLayers::SetBackgroundAlpha(int alpha) {
  background.screens[0].SetAlpha(255);
  background.screens[1].SetAlpha(alpha);
}

void SceneLayers::SetCharacterAlpha(int slot, int buffer, int alpha) {
  // There is no range check: slot must be 0 to 2 and buffer 0 or 1.
  characters[static_cast<std::size_t>(slot)].buffers[static_cast<std::size_t>(buffer)].SetAlpha(
      alpha);
}

void SceneLayers::ClearCharacterImage(int slot, int buffer) {
  // Only marks the tiles empty; the textures keep their texels but are no longer drawn.
  characters[static_cast<std::size_t>(slot)].buffers[static_cast<std::size_t>(buffer)].Clear();
}

void SceneLayers::ResetCharacterSlot(int slot) {
  CharacterSlot& s = characters[static_cast<std::size_t>(slot)];
  s.currentBuffer = 0;
  s.visible = false;
  s.shadow = true;
  s.positionIndex = 0;
  s.fadeAlpha = 255;
}

void SceneLayers::DrawBackground(GraphicsContext& context) const {
  DrawScreen(context, background.currentScreen, 0, 0);
}

void SceneLayers::DrawScreen(GraphicsContext& context, int screen, int dx, int dy) const {
  background.screens[static_cast<std::size_t>(screen)].Draw(
      context, static_cast<float>(dx + shakeX), static_cast<float>(dy + shakeY), kNormalBlend);
}

void SceneLayers::DrawCharacters(GraphicsContext& context) const {
  for (int slot = 0; slot < kCharacterSlots; ++slot) {
    const CharacterSlot& s = characters[static_cast<std::size_t>(slot)];
    // Slots are drawn in order 0, 1, 2, so a later slot covers an earlier one; 255 replaces each
    // tile's own alpha.
    if (s.visible) DrawSlot(context, slot, s.currentBuffer, s.X(), 0, 255);
  }
}

void SceneLayers::DrawSlot(GraphicsContext& context, int slot, int buffer, int x, int y,
                           int alpha) const {
  const CharacterSlot& s = characters[static_cast<std::size_t>(slot)];
  const TileGrid& grid = s.buffers[static_cast<std::size_t>(buffer)];
  const float px = static_cast<float>(x + shakeX);
  const float py = static_cast<float>(y + shakeY);
  // The shadow goes first so the picture lands on top of it.
  if (s.shadow) {
    // The shadow darkens what lies under the character, at half the character's alpha.
    if (alpha >= 0) {
      grid.Draw(context, px + kShadowOffset, py + kShadowOffset, kShadowBlend, alpha / 2);
    } else {
      // Each tile's own alpha must be halved, which Draw cannot do with a single alpha, so the
      // shadow is drawn tile by tile at the tile's grid position.
      for (int t = 0; t < grid.TileCount(); ++t) {
        grid.DrawTile(context, t, px + kShadowOffset + kTileSide * (t % grid.Columns()),
                      py + kShadowOffset + kTileSide * (t / grid.Columns()), grid.TileAlpha(t) / 2,
                      kShadowBlend);
      }
    }
  }
  grid.Draw(context, px, py, kNormalBlend, alpha);
}

}  // namespace advrun
