#pragma once
// The textured quad everything on screen is drawn with: a rectangle, a texture rectangle, colour
// and alpha per corner and a blend mode (0 normal, 1 shadow, 2 additive, any other value keeps
// the blend state of the previous draw). Drawn axis-aligned, rotated about its centre, or with four
// free corners, always as one quad in the game's pixel-centre convention (x - 0.5, y - 0.5).
#include <cstdint>

#include "platform/render/renderer.h"

namespace advrun {

class CTexture;
class GraphicsContext;

struct PointF {
  float x = 0;
  float y = 0;
};

// Corner order everywhere: top-left, top-right, bottom-left, bottom-right.
class CSprite {
 public:
  CSprite() = default;

  // Rectangle; whole texture; no texture; white, opaque corners.
  void Init(float x, float y, float w, float h);
  // Rectangle, texture rectangle (0-1) and texture; white, opaque, no specular, blend mode 0.
  void Setup(float x, float y, float w, float h, float uLeft, float vTop, float uRight,
             float vBottom, const CTexture* texture);

  void SetPosition(float px, float py) {
    x = px;
    y = py;
  }
  void SetDevice(GraphicsContext* context) { device = context; }
  void SetBlendMode(int mode) { blendMode = mode; }
  void SetTexture(const CTexture* t) { texture = t; }
  // The low 24 bits into all four corners.
  void SetColor(std::uint32_t color);
  // Clamped to 0-255 and set on all corners.
  void SetAlpha(int value);
  void SetCornerAlpha(int corner, int value);
  // Adds `delta` to every corner's alpha with the same clamping; returns the top-left alpha.
  int AddAlpha(int delta);

  // Axis-aligned quad at the given rectangle (the stored one is not used). False without a
  // renderer.
  bool Draw(GraphicsContext& context, float X, float Y, float W, float H);
  // Draw with the stored context and rectangle.
  bool DrawSelf();
  // The rectangle turned about its centre by `degrees` (clockwise on screen); specular 0.
  bool DrawRotated(GraphicsContext& context, float X, float Y, float W, float H, float degrees);
  // Four free corners (top-left, top-right, bottom-left, bottom-right); specular 0.
  bool DrawQuad(GraphicsContext& context, const PointF corners[4]);

  int alpha[4] = {255, 255, 255, 255};
  float x = 0, y = 0, w = 0, h = 0;
  float uLeft = 0, vTop = 0, uRight = 1, vBottom = 1;
  render::Vertex vertices[4];
  const CTexture* texture = nullptr;
  int blendMode = 0;
  GraphicsContext* device = nullptr;
  std::uint32_t rgb[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  std::uint32_t specular[4] = {0, 0, 0, 0};

 private:
  std::uint32_t Diffuse(int corner) const;
  // Fills the colour, texture and depth parts of the vertices (positions already set).
  void FinishVertices(const GraphicsContext& context, bool withSpecular);
  bool Submit(GraphicsContext& context);
};

}  // namespace advrun
