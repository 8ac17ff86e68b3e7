/*
 * Bends the background, the characters or both with a sideways sine wave. Advance grows the
 * amplitude by growth x scaled time and runs a countdown that also serves as the wave's phase in
 * degrees. RowOffset turns a row's phase into a shift in pixels. DrawGrid draws every tile as a
 * quad whose top and bottom edges take the shifts of its own row and the next row. Draw covers the
 * current background screen, and DrawCharacters each visible slot with its shadow.
 */
#include "scene/transitions/raster.h"

#include <cmath>
#include <cstdlib>

namespace advrun {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

}  // namespace

Raster::Raster(SceneLayers& layers, bool background, bool characters, int rowStep, int growth,
               int durationMs)
    : layers_(layers),
      background_(background),
      characters_(characters),
      rowStep_(static_cast<float>(rowStep)),
      growth_(static_cast<float>(growth)),
      countdown_(static_cast<float>(durationMs)) {}

bool Raster::Advance(const EffectStep& step) {
  // Growth stops once the amplitude passes growth x 1000, so after the 0.001 scale in RowOffset
  // the peak shift is about growth pixels. Example: growth 8 adds 12.8 per 16 ms step.
  if (growth_ * 1000.0f > std::fabs(amplitude_)) {
    amplitude_ += growth_ * static_cast<float>(step.scaledMs) * 0.1f;
  }
  countdown_ -= static_cast<float>(step.scaledMs);
  // A jump ends the wave at once, whatever the amplitude.
  return step.jump || countdown_ < 0.0f;
}

float Raster::RowOffset(int row) const {
  // The countdown falls over time, so the wave travels as the phase decreases; fmod keeps the
  // phase between -360 and 360.
  const float phase = std::fmod(countdown_, 360.0f);
  return amplitude_ * std::sin((phase + static_cast<float>(row) * rowStep_) * kDegrees) * 0.001f;
}

void Raster::DrawGrid(GraphicsContext& context, const TileGrid& grid, int x, int y, int blend,
                      bool halfAlpha) const {
  const float left = static_cast<float>(x + layers_.shakeX);
  const float top = static_cast<float>(y + layers_.shakeY);
  for (int t = 0; t < grid.TileCount(); ++t) {
    const int column = t % grid.Columns();
    const int row = t / grid.Columns();
    const float tx = left + static_cast<float>(kTileSide * column);
    const float ty = top + static_cast<float>(kTileSide * row);
    const float upper = RowOffset(row);
    // Taking the bottom edge from row + 1 makes each tile share edges with the row below, so the
    // rows join without gaps.
    const float lower = RowOffset(row + 1);
    const PointF corners[4] = {{tx + upper, ty},
                               {tx + upper + kTileSide, ty},
                               {tx + lower, ty + kTileSide},
                               {tx + lower + kTileSide, ty + kTileSide}};
    // The shadow pass uses half of each tile's own alpha.
    const int alpha = halfAlpha ? grid.TileAlpha(t) / 2 : grid.TileAlpha(t);
    grid.DrawTileCorners(context, t, corners, alpha, blend);
  }
}

void Raster::Draw(GraphicsContext& context) const {
  const BackgroundScreens& bg = layers_.background;
  DrawGrid(context, bg.screens[static_cast<std::size_t>(bg.currentScreen)], 0, 0, 0, false);
}

void Raster::DrawCharacters(GraphicsContext& context) const {
  for (const CharacterSlot& slot : layers_.characters) {
    if (!slot.visible) continue;
    const TileGrid& grid = slot.buffers[static_cast<std::size_t>(slot.currentBuffer)];
    if (slot.shadow) {
      // The shadow is drawn first, so the picture itself lands on top of it.
      DrawGrid(context, grid, slot.X() + kShadowOffset, kShadowOffset, 1, true);
    }
    DrawGrid(context, grid, slot.X(), 0, 0, false);
  }
}

}  // namespace advrun
