#include "test_scene.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace advrun::render::testing {

void FillQuad(Quad& quad, float x, float y, float w, float h, std::uint32_t diffuse, float z) {
  const float xs[4] = {x, x + w, x, x + w};
  const float ys[4] = {y, y, y + h, y + h};
  const float us[4] = {0, 1, 0, 1};
  const float vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    quad[i] = Vertex{xs[i] - 0.5f, ys[i] - 0.5f, z, 1.0f, diffuse, 0, us[i], vs[i]};
  }
}

namespace {

void Rotate(Quad& quad, float degrees) {
  const float angle = degrees * 0.01745328f;
  const float cx = (quad[0].x + quad[3].x) / 2, cy = (quad[0].y + quad[3].y) / 2;
  for (int i = 0; i < 4; ++i) {
    const float dx = quad[i].x - cx, dy = quad[i].y - cy;
    quad[i].x = cx + dx * std::cos(angle) - dy * std::sin(angle);
    quad[i].y = cy + dx * std::sin(angle) + dy * std::cos(angle);
  }
}

TextureHandle MakeTexture(Renderer& r, TextureFormat format, int size) {
  TextureHandle t = r.CreateTexture(size, size, format);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4);
  const int bpp = BytesPerPixel(format);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::uint32_t seed = static_cast<std::uint32_t>(x * 37 + y * 91 + x * y * 13);
      std::uint32_t value = (seed * 2654435761u) ^ (static_cast<std::uint32_t>(y) << 28);
      if (bpp == 4) {
        // Alpha bands so that every blend mode meets opaque, clear and partial texels.
        const std::uint32_t alpha[4] = {255, 0, 128, 200};
        value = (value & 0x00FFFFFF) | alpha[(x / 4) % 4] << 24;
      }
      std::uint8_t* p = pixels.data() + (static_cast<size_t>(y) * size + x) * bpp;
      for (int b = 0; b < bpp; ++b) p[b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
  }
  r.UploadTexture(t, pixels.data(), size * bpp);
  return t;
}

}  // namespace

void DrawAgreementScene(Renderer& r) {
  const TextureHandle argb = MakeTexture(r, TextureFormat::kArgb8888, 16);
  const TextureHandle xrgb = MakeTexture(r, TextureFormat::kXrgb8888, 16);
  const TextureHandle a4444 = MakeTexture(r, TextureFormat::kArgb4444, 32);
  const TextureHandle r565 = MakeTexture(r, TextureFormat::kRgb565, 32);
  const TextureHandle a1555 = MakeTexture(r, TextureFormat::kArgb1555, 32);

  r.BeginFrame();
  r.SetTexture(kNoTexture);
  r.SetBlendMode(0);
  r.SetDepthTest(true);
  r.Clear(0xFF204060);
  Quad q;
  // Background of gradients so blending has something to work on.
  FillQuad(q, 0, 0, 800, 600, 0xFF808080, 0.9f);
  q[1].diffuse = 0xFFFF2000;
  q[2].diffuse = 0xFF0020FF;
  q[3].diffuse = 0xFF10C040;
  r.DrawQuad(q);

  // Every format, each in every blend mode, 1:1 and magnified; per-corner alpha on some.
  const TextureHandle textures[5] = {argb, xrgb, a4444, r565, a1555};
  for (int t = 0; t < 5; ++t) {
    r.SetTexture(textures[t]);
    for (int mode = 0; mode < 4; ++mode) {
      r.SetBlendMode(mode == 3 ? 1 : mode);
      if (mode == 3) r.SetBlendMode(77);  // keeps shadow from the call above
      const float x = 10.0f + mode * 100.0f, y = 10.0f + t * 70.0f;
      FillQuad(q, x, y, 32, 32, 0xFFFFFFFF);
      r.DrawQuad(q);
      FillQuad(q, x + 40, y, 48, 48, 0xC0FFD080);
      q[2].diffuse = 0x40FFD080;
      q[3].diffuse = 0x00FFFFFF;
      r.DrawQuad(q);
    }
  }

  // Rotated and free-corner quads, textured and not.
  r.SetBlendMode(0);
  const float angles[4] = {30.0f, 45.0f, 200.0f, -73.0f};
  for (int i = 0; i < 4; ++i) {
    r.SetTexture(i % 2 ? argb : kNoTexture);
    FillQuad(q, 440.0f + i * 85.0f, 40.0f, 60, 40, 0xE0FFFFFF);
    q[0].diffuse = 0xFFFF0000;
    q[3].diffuse = 0x8000FF00;
    Rotate(q, angles[i]);
    r.DrawQuad(q);
  }
  r.SetTexture(r565);
  FillQuad(q, 450, 150, 100, 80, 0xFFFFFFFF);
  q[1].x += 40;
  q[1].y -= 20;
  q[2].x -= 15;
  q[3].y += 30;
  r.DrawQuad(q);
  r.SetBlendMode(2);
  r.SetTexture(kNoTexture);
  FillQuad(q, 600, 160, 120, 90, 0x90FF8040);
  q[0].x += 30;
  q[3].x -= 25;
  q[2].diffuse = 0x200040FF;
  r.DrawQuad(q);

  // Depth: a near quad hides a farther one drawn later; with the test off the far one shows.
  r.SetBlendMode(0);
  FillQuad(q, 450, 320, 100, 100, 0xFF0000FF, 0.3f);
  r.DrawQuad(q);
  FillQuad(q, 480, 350, 100, 100, 0xFFFF0000, 0.8f);
  r.DrawQuad(q);
  FillQuad(q, 480, 350, 30, 30, 0xFF00FF00, 0.3f);  // equal depth passes (less-or-equal)
  r.DrawQuad(q);
  r.SetDepthTest(false);
  FillQuad(q, 600, 320, 100, 100, 0xFF0000FF, 0.3f);
  r.DrawQuad(q);
  FillQuad(q, 630, 350, 100, 100, 0xFFFF00FF, 0.8f);
  r.DrawQuad(q);
  r.SetDepthTest(true);

  // A wide textured strip minified by a non-integer factor and a rotated textured quad.
  r.SetTexture(a4444);
  FillQuad(q, 440, 480, 300, 24, 0xFFFFFFFF);
  q[1].u = q[3].u = 3.0f;  // wraps three times
  r.DrawQuad(q);
  r.SetTexture(argb);
  FillQuad(q, 500, 520, 64, 64, 0xFFFFFFFF);
  Rotate(q, 15.0f);
  r.DrawQuad(q);
  r.EndFrame();

  for (TextureHandle t : textures) r.DestroyTexture(t);
}

}  // namespace advrun::render::testing
