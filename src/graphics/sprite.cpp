/*
 * Each draw method first writes the four vertex positions in the order top-left, top-right,
 * bottom-left, bottom-right; FinishVertices then fills depth, colour, specular and texture
 * coordinates from the sprite's fields, and Submit binds the texture and blend mode and sends one
 * quad. Positions are rewritten by every draw, so one sprite can be drawn at several places in a
 * frame.
 */
#include "graphics/sprite.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics_context.h"
#include "graphics/texture.h"

namespace advrun {
namespace {

int ClampAlpha(int value) { return std::clamp(value, 0, 255); }

}  // namespace

void CSprite::Init(float px, float py, float pw, float ph) {
  x = px;
  y = py;
  w = pw;
  h = ph;
  // Init leaves blendMode and specular as they were; Setup resets both.
  uLeft = vTop = 0;
  uRight = vBottom = 1;
  texture = nullptr;
  for (int k = 0; k < 4; ++k) {
    rgb[k] = 0xFFFFFF;
    alpha[k] = 255;
  }
}

void CSprite::Setup(float px, float py, float pw, float ph, float u0, float v0, float u1, float v1,
                    const CTexture* t) {
  x = px;
  y = py;
  w = pw;
  h = ph;
  uLeft = u0;
  vTop = v0;
  uRight = u1;
  vBottom = v1;
  texture = t;
  blendMode = 0;
  for (int k = 0; k < 4; ++k) {
    rgb[k] = 0xFFFFFF;
    specular[k] = 0;
    alpha[k] = 255;
  }
}

void CSprite::SetColor(std::uint32_t color) {
  for (std::uint32_t& c : rgb) c = color & 0xFFFFFF;
}

void CSprite::SetAlpha(int value) {
  for (int& a : alpha) a = ClampAlpha(value);
}

void CSprite::SetCornerAlpha(int corner, int value) {
  if (corner >= 0 && corner < 4) alpha[corner] = ClampAlpha(value);
}

int CSprite::AddAlpha(int delta) {
  for (int& a : alpha) a = ClampAlpha(a + delta);
  // For example, corners at 250 with delta 10 all become 255, and 255 is returned.
  return alpha[0];
}

std::uint32_t CSprite::Diffuse(int corner) const {
  // Packs alpha into the top byte: rgb 0x336699 at alpha 128 gives 0x80336699.
  return (rgb[corner] & 0xFFFFFF) | static_cast<std::uint32_t>(ClampAlpha(alpha[corner])) << 24;
}

void CSprite::FinishVertices(const GraphicsContext& context, bool withSpecular) {
  const float us[4] = {uLeft, uRight, uLeft, uRight};
  const float vs[4] = {vTop, vTop, vBottom, vBottom};
  for (int k = 0; k < 4; ++k) {
    render::Vertex& v = vertices[k];
    // Every vertex takes the context's sprite depth at the moment of drawing, so depth testing
    // against other quads follows that value.
    v.z = context.spriteDepth;
    v.rhw = 1.0f;
    v.diffuse = Diffuse(k);
    v.specular = withSpecular ? specular[k] : 0;
    v.u = us[k];
    v.v = vs[k];
  }
}

bool CSprite::Submit(GraphicsContext& context) {
  render::Renderer* renderer = context.Renderer();
  // Without a renderer nothing is drawn, although the vertices were already rewritten.
  if (!renderer) return false;
  context.BindTexture(texture);
  context.SetBlendMode(blendMode);
  renderer->DrawQuad(vertices);
  return true;
}

bool CSprite::Draw(GraphicsContext& context, float X, float Y, float W, float H) {
  const float left = X - 0.5f, top = Y - 0.5f;
  const float xs[4] = {left, left + W, left, left + W};
  const float ys[4] = {top, top, top + H, top + H};
  for (int k = 0; k < 4; ++k) {
    vertices[k].x = xs[k];
    vertices[k].y = ys[k];
  }
  FinishVertices(context, true);
  return Submit(context);
}

bool CSprite::DrawSelf() {
  // False when SetDevice was never called with a context.
  if (!device) return false;
  return Draw(*device, x, y, w, h);
}

bool CSprite::DrawRotated(GraphicsContext& context, float X, float Y, float W, float H,
                          float degrees) {
  // Degrees to radians; with y growing downwards a positive angle turns clockwise: at 90 degrees
  // the top-left offset (-hw, -hh) maps to (hh, -hw), up and to the right of the centre.
  const float angle = degrees * 0.01745328f;
  const float c = std::cos(angle), s = std::sin(angle);
  const float hw = W / 2, hh = H / 2;
  const float cx = X - 0.5f + hw, cy = Y - 0.5f + hh;
  const float dx[4] = {-hw, hw, -hw, hw};
  const float dy[4] = {-hh, -hh, hh, hh};
  for (int k = 0; k < 4; ++k) {
    vertices[k].x = cx + dx[k] * c - dy[k] * s;
    vertices[k].y = cy + dx[k] * s + dy[k] * c;
  }
  FinishVertices(context, false);
  return Submit(context);
}

bool CSprite::DrawQuad(GraphicsContext& context, const PointF corners[4]) {
  for (int k = 0; k < 4; ++k) {
    vertices[k].x = corners[k].x - 0.5f;
    vertices[k].y = corners[k].y - 0.5f;
  }
  FinishVertices(context, false);
  return Submit(context);
}

}  // namespace advrun
