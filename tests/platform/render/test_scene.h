#pragma once
// A scene that exercises every drawing rule: blend modes (and "keep previous"), rotated and
// free-corner quads, per-corner colour and alpha, every texture format, magnification, the depth
// test and its switch.
#include "platform/render/renderer.h"

namespace advrun::render::testing {

// Draws the scene into a fresh frame (BeginFrame .. EndFrame) and destroys its textures.
void DrawAgreementScene(Renderer& renderer);

// A story-like frame of 16x16 tiles showing texels one to one from six 256x256 pages whose
// 16x16 blocks are transparent, opaque or mixed: shaken off the pixel grid of the tiles and hanging
// over every screen edge, with blend changes (shadow, "keep previous", additive), untextured quads
// and textures of other sizes among them, a texture released and its storage reused, and clear
// tiles in front that must still hide what comes behind them. With `testEveryPixelDepth` a
// clear dot at (799, 599) goes first at depth 0.1 so that no later quad can pass the depth test
// wholesale: the CPU backend must then give the same frame (but for that pixel) pixel by pixel.
void DrawTileScene(Renderer& renderer, bool testEveryPixelDepth = false);

// A quad at (x, y) of size w x h in the game's pixel-centre convention, whole texture.
void FillQuad(Quad& quad, float x, float y, float w, float h, std::uint32_t diffuse,
              float z = 0.5f);

}  // namespace advrun::render::testing
