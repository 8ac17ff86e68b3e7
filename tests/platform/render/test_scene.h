#pragma once
// A scene that exercises every drawing rule: blend modes (and "keep previous"), rotated and
// free-corner quads, per-corner colour and alpha, every texture format, magnification, the depth
// test and its switch.
#include "platform/render/renderer.h"

namespace advrun::render::testing {

// Draws the scene into a fresh frame (BeginFrame .. EndFrame) and destroys its textures.
void DrawAgreementScene(Renderer& renderer);

// A quad at (x, y) of size w x h in the game's pixel-centre convention, whole texture.
void FillQuad(Quad& quad, float x, float y, float w, float h, std::uint32_t diffuse,
              float z = 0.5f);

}  // namespace advrun::render::testing
