#pragma once
// The pixel arithmetic of the CPU renderer, for one pixel and for runs of pixels that share what
// makes the general case slow (one source alpha, one colour). Every run kernel gives exactly what
// the per-pixel function gives pixel by pixel: products are rounded one by one as 8-bit GPU
// blenders do, red and blue going through together in 16-bit lanes. The frame has no destination
// alpha: every written pixel has alpha 255.
#include <algorithm>
#include <cstdint>

namespace advrun::render::blend {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) { return ((x + 128) * 257) >> 16; }

// round(c * k / 255) for the two 8-bit values held in the low bytes of 16-bit lanes.
inline std::uint32_t MulLanes(std::uint32_t lanes, std::uint32_t k) {
  const std::uint32_t x = lanes * k + 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Texture x diffuse, per channel.
inline std::uint32_t Modulate(std::uint32_t texel, std::uint32_t diffuse) {
  if (diffuse == 0xFFFFFFFFu) return texel;
  if ((diffuse & 0xFFFFFF) == 0xFFFFFF) {  // a fade: only alpha changes
    return (texel & 0xFFFFFF) | Div255((texel >> 24) * (diffuse >> 24)) << 24;
  }
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    out |= Div255(((texel >> shift) & 255) * ((diffuse >> shift) & 255)) << shift;
  }
  return out;
}

// src x a + dst x (255 - a), the alpha of `src` ignored.
inline std::uint32_t Mix(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t inv = 255 - a;
  // Sums never pass 255: each rounded product is monotonic and a + inv = 255.
  const std::uint32_t rb = MulLanes(src & 0xFF00FF, a) + MulLanes(dst & 0xFF00FF, inv);
  const std::uint32_t g = MulLanes((src >> 8) & 0xFF, a) + MulLanes((dst >> 8) & 0xFF, inv);
  return 0xFF000000u | rb | g << 8;
}

// dst x (255 - a).
inline std::uint32_t Darken(std::uint32_t dst, std::uint32_t a) {
  const std::uint32_t inv = 255 - a;
  return 0xFF000000u | MulLanes(dst & 0xFF00FF, inv) | MulLanes((dst >> 8) & 0xFF, inv) << 8;
}

// One source pixel (already texture x diffuse) into the frame in blend mode 0, 1 or 2.
inline void Pixel(int mode, std::uint32_t& dst, std::uint32_t src) {
  const std::uint32_t a = src >> 24;
  if (a == 0) return;
  if (mode == 0) {
    dst = a == 255 ? src : Mix(src, dst, a);
  } else if (mode == 1) {
    dst = Darken(dst, a);
  } else {
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t c = Div255(((src >> shift) & 255) * a) + ((dst >> shift) & 255);
      out |= std::min<std::uint32_t>(c, 255) << shift;
    }
    dst = out;
  }
}

// Runs. `a` is the source alpha shared by the whole run (1-254 for Mix; any for Darken).
inline void CopyRun(std::uint32_t* dst, const std::uint32_t* src, int n) {
  std::copy_n(src, n, dst);
}

inline void MixRun(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t a) {
  for (int i = 0; i < n; ++i) dst[i] = Mix(src[i], dst[i], a);
}

inline void MixColourRun(std::uint32_t* dst, int n, std::uint32_t colour, std::uint32_t a) {
  for (int i = 0; i < n; ++i) dst[i] = Mix(colour, dst[i], a);
}

inline void DarkenRun(std::uint32_t* dst, int n, std::uint32_t a) {
  for (int i = 0; i < n; ++i) dst[i] = Darken(dst[i], a);
}

// Texels x diffuse blended one by one in blend mode kMode, the diffuse case chosen once per run.
template <int kMode>
void ModulatedRun(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t diffuse) {
  if (diffuse == 0xFFFFFFFFu) {
    for (int i = 0; i < n; ++i) Pixel(kMode, dst[i], src[i]);
  } else if ((diffuse & 0xFFFFFF) == 0xFFFFFF) {
    const std::uint32_t a = diffuse >> 24;
    for (int i = 0; i < n; ++i) {
      Pixel(kMode, dst[i], (src[i] & 0xFFFFFF) | Div255((src[i] >> 24) * a) << 24);
    }
  } else {
    for (int i = 0; i < n; ++i) Pixel(kMode, dst[i], Modulate(src[i], diffuse));
  }
}

inline void ModulatedRun(int mode, std::uint32_t* dst, const std::uint32_t* src, int n,
                         std::uint32_t diffuse) {
  if (mode == 0) {
    ModulatedRun<0>(dst, src, n, diffuse);
  } else if (mode == 1) {
    ModulatedRun<1>(dst, src, n, diffuse);
  } else {
    ModulatedRun<2>(dst, src, n, diffuse);
  }
}

}  // namespace advrun::render::blend
