#pragma once
// A texture of the CPU renderer: ARGB8888 texels, and what each 16x16 block of them holds (all
// transparent, all opaque or mixed), worked out whenever pixels are uploaded. A quad drawn from a
// transparent block changes no colour in any blend mode, and one drawn from an opaque block can be
// copied or blended with one alpha, so the renderer asks before touching texels one by one.
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace advrun::render {

enum class TexelCoverage : std::uint8_t { kTransparent, kOpaque, kMixed };

struct SoftTexture {
  static constexpr int kBlockSide = 16;

  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::kArgb8888;
  std::vector<std::uint32_t> texels;
  std::vector<TexelCoverage> blocks;  // row-major, BlocksAcross() per row

  // Texels of `fill` (ARGB) everywhere; the blocks follow.
  void Reset(int w, int h, TextureFormat textureFormat, std::uint32_t fill);
  // Reclassifies the blocks that meet the texel rectangle (x, y, w, h) after it changed.
  void Reclassify(int x, int y, int w, int h);
  // What the texel rectangle [x0, x1) x [y0, y1) holds, from the blocks it meets (a rectangle
  // inside an opaque block is opaque even when the block's other texels are not looked at).
  TexelCoverage Coverage(int x0, int y0, int x1, int y1) const;

  int BlocksAcross() const { return (width + kBlockSide - 1) / kBlockSide; }
  int BlocksDown() const { return (height + kBlockSide - 1) / kBlockSide; }
  const std::uint32_t* Row(int y) const {
    return texels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  }
};

}  // namespace advrun::render
