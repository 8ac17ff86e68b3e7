#pragma once
// "@bg_raster", "@chr_raster", "@all_raster": a horizontal wave through the background, the
// characters or both. Each 16-pixel row is shifted sideways by a sine of its row number and the
// running phase; every tile is drawn as a quad whose top and bottom edges follow their rows, so
// the picture bends smoothly. The wave grows from nothing and ends after its duration.
#include "scene/layers/scene_layers.h"
#include "scene/transitions/transition.h"

namespace advrun {

class Raster final : public Transition {
 public:
  // `rowStep`: degrees of phase per row; `growth`: amplitude growth; the phase speed of the
  // script command is kept by the command and changes nothing in the picture.
  Raster(SceneLayers& layers, bool background, bool characters, int rowStep, int growth,
         int durationMs);

  bool Advance(const EffectStep& step) override;
  // The background in the wave (the current screen).
  void Draw(GraphicsContext& context) const override;
  // Each visible character slot in the wave, at its position.
  void DrawCharacters(GraphicsContext& context) const;

  bool OnBackground() const { return background_; }
  bool OnCharacters() const { return characters_; }
  // The sideways shift of 16-pixel row `row` this frame, in pixels.
  float RowOffset(int row) const;

 private:
  void DrawGrid(GraphicsContext& context, const TileGrid& grid, int x, int y, int blend,
                bool halfAlpha) const;

  SceneLayers& layers_;
  bool background_;
  bool characters_;
  float rowStep_;
  float growth_;
  float amplitude_ = 0.0f;
  float countdown_;
};

}  // namespace advrun
