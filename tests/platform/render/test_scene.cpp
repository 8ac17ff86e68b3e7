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
  // Coordinates below zero wrap the same way.
  FillQuad(q, 20, 556, 210, 36, 0xFFFFFFFF);
  q[0].u = q[2].u = -2.25f;
  q[0].v = q[1].v = -1.5f;
  r.DrawQuad(q);
  r.SetTexture(argb);
  FillQuad(q, 500, 520, 64, 64, 0xFFFFFFFF);
  Rotate(q, 15.0f);
  r.DrawQuad(q);
  r.EndFrame();

  for (TextureHandle t : textures) r.DestroyTexture(t);
}

}  // namespace advrun::render::testing

namespace advrun::render::testing {
namespace {

constexpr int kPage = 256;

// Block (bx, by) of page p: transparent, opaque or mixed by (bx + by + p) mod 3. Transparent
// texels keep colour bits, so a renderer that draws them without their alpha shows it.
std::vector<std::uint32_t> TilePage(int page) {
  std::vector<std::uint32_t> pixels(static_cast<size_t>(kPage) * kPage);
  for (int y = 0; y < kPage; ++y) {
    for (int x = 0; x < kPage; ++x) {
      const std::uint32_t noise =
          (static_cast<std::uint32_t>(x * 131 + y * 71 + page * 977) * 2654435761u) >> 5;
      const int kind = (x / 16 + y / 16 + page) % 3;
      std::uint32_t alpha = kind == 0 ? 0 : (kind == 1 ? 255 : (noise >> 20) & 255);
      if (kind == 2 && x % 7 == 0) alpha = 0;
      if (kind == 2 && x % 5 == 0) alpha = 255;
      pixels[static_cast<size_t>(y) * kPage + x] = alpha << 24 | (noise & 0xFFFFFF);
    }
  }
  return pixels;
}

// A quad showing the texel rectangle (tx, ty, w, h) of a texture of side `side` one to one at
// (x, y).
void TexelQuad(Quad& quad, float x, float y, int tx, int ty, int w, int h, int texW, int texH,
               std::uint32_t diffuse, float z) {
  FillQuad(quad, x, y, static_cast<float>(w), static_cast<float>(h), diffuse, z);
  const float u0 = static_cast<float>(tx) / texW, u1 = static_cast<float>(tx + w) / texW;
  const float v0 = static_cast<float>(ty) / texH, v1 = static_cast<float>(ty + h) / texH;
  quad[0].u = quad[2].u = u0;
  quad[1].u = quad[3].u = u1;
  quad[0].v = quad[1].v = v0;
  quad[2].v = quad[3].v = v1;
}

}  // namespace

void DrawTileScene(Renderer& r, bool testEveryPixelDepth) {
  std::vector<TextureHandle> pages;
  for (int p = 0; p < 6; ++p) {
    pages.push_back(r.CreateTexture(kPage, kPage, TextureFormat::kArgb8888));
    r.UploadTexture(pages.back(), TilePage(p).data(), kPage * 4);
  }
  // A 64x64 ARGB4444 glyph sheet (soft-edged discs) and a 40x24 XRGB picture: other sizes, and
  // blocks cut short at the texture's edge.
  const TextureHandle glyphs = r.CreateTexture(64, 64, TextureFormat::kArgb4444);
  std::vector<std::uint16_t> glyphPixels(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const int dx = x % 32 - 16, dy = y % 32 - 16, d = dx * dx + dy * dy;
      const int alpha = d < 100 ? 15 : (d < 169 ? 7 : 0);
      glyphPixels[static_cast<size_t>(y) * 64 + x] =
          static_cast<std::uint16_t>(alpha << 12 | 0xFB4);
    }
  }
  r.UploadTexture(glyphs, glyphPixels.data(), 64 * 2);
  const TextureHandle picture = r.CreateTexture(40, 24, TextureFormat::kXrgb8888);
  std::vector<std::uint32_t> picturePixels(40 * 24);
  for (size_t i = 0; i < picturePixels.size(); ++i) {
    picturePixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  }
  r.UploadTexture(picture, picturePixels.data(), 40 * 4);

  r.BeginFrame();
  r.SetBlendMode(0);
  r.SetDepthTest(true);
  r.Clear(0xFF305070);
  Quad q;
  if (testEveryPixelDepth) {
    r.SetTexture(kNoTexture);
    FillQuad(q, 799, 599, 1, 1, 0x00000000, 0.1f);
    r.DrawQuad(q);
  }
  // The tile grid, shaken by (3, -5), one tile beyond every edge.
  const int shakeX = 3, shakeY = -5;
  for (int row = -1; row <= 38; ++row) {
    for (int column = -1; column <= 50; ++column) {
      const int t = (row + 1) * 52 + column + 1;
      const int cell = t % 256;
      r.SetTexture(pages[static_cast<size_t>(t / 256 % 6)]);
      std::uint32_t diffuse = 0xFFFFFFFF;
      switch (t % 7) {
        case 0:
          r.SetBlendMode(0);
          break;
        case 1:
          r.SetBlendMode(0);
          diffuse = 0x80FFFFFF;
          break;
        case 2:
          r.SetBlendMode(1);
          break;
        case 3:
          r.SetBlendMode(77);
          diffuse = 0x60FFFFFF;
          break;  // still shadow
        case 4:
          r.SetBlendMode(0);
          diffuse = 0xC080C0FF;
          break;
        case 5:
          r.SetBlendMode(2);
          break;
        default:
          r.SetBlendMode(0);
          r.SetTexture(kNoTexture);
          diffuse = 0x40FF0000;
          break;
      }
      TexelQuad(q, static_cast<float>(column * 16 + shakeX), static_cast<float>(row * 16 + shakeY),
                cell % 16 * 16, cell / 16 * 16, 16, 16, kPage, kPage, diffuse, 0.5f);
      r.DrawQuad(q);
      if (t % 97 == 0) {
        // A glyph cell and the small picture between tiles.
        r.SetTexture(glyphs);
        r.SetBlendMode(t % 2 ? 1 : 0);
        TexelQuad(q, static_cast<float>(column * 16), static_cast<float>(row * 16), t % 2 * 32, 32,
                  32, 32, 64, 64, 0xFFFFFFFF, 0.5f);
        r.DrawQuad(q);
        // Texels across blocks of every kind at once (the first block alone says nothing).
        r.SetTexture(pages[static_cast<size_t>(t % 6)]);
        TexelQuad(q, static_cast<float>(column * 16 + 9), static_cast<float>(row * 16 + 20),
                  t % 3 * 16, 32, 48, 32, kPage, kPage, 0xFFFFFFFF, 0.5f);
        r.DrawQuad(q);
        r.SetTexture(picture);
        r.SetBlendMode(0);
        TexelQuad(q, static_cast<float>(column * 16 + 5), static_cast<float>(row * 16 + 3), 0, 0,
                  40, 24, 40, 24, 0xA0FFFFFF, 0.5f);
        r.DrawQuad(q);
      }
    }
  }
  // Clear tiles in front still write depth: the opaque tiles drawn behind them afterwards stay
  // hidden there (and show where the clear tiles do not reach).
  r.SetBlendMode(0);
  r.SetTexture(pages[0]);
  for (int i = 0; i < 6; ++i) {
    TexelQuad(q, 100.0f + i * 16, 300, 0, 0, 16, 16, kPage, kPage, 0xFFFFFFFF, 0.3f);  // clear
    r.DrawQuad(q);
  }
  for (int i = 0; i < 8; ++i) {
    TexelQuad(q, 92.0f + i * 16, 296, 16, 0, 16, 16, kPage, kPage, 0xFFFFFFFF, 0.5f);  // opaque
    r.DrawQuad(q);
  }
  // A released page's storage taken by a new texture: it starts clear, whatever was there.
  r.DestroyTexture(pages[2]);
  pages[2] = r.CreateTexture(kPage, kPage, TextureFormat::kArgb8888);
  r.SetTexture(pages[2]);
  FillQuad(q, 500, 200, 200, 200, 0xFFFFFFFF, 0.2f);
  r.DrawQuad(q);
  r.EndFrame();

  for (TextureHandle t : pages) r.DestroyTexture(t);
  r.DestroyTexture(glyphs);
  r.DestroyTexture(picture);
}

}  // namespace advrun::render::testing
