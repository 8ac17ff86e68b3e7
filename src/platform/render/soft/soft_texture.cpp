/*
 * Keeps, for each 16x16 block of a texture's ARGB texels, whether the block is all transparent,
 * all opaque or mixed, so a draw can skip or simplify per-texel work. Reset sizes the texels and
 * the block table together and classifies every block. After texels in a rectangle change,
 * Reclassify must run for that rectangle before Coverage is asked again, because Coverage reads
 * only the block table and never the texels.
 */
#include "platform/render/soft/soft_texture.h"

#include <algorithm>

namespace advrun::render {

void SoftTexture::Reset(int w, int h, TextureFormat textureFormat, std::uint32_t fill) {
  width = w;
  height = h;
  format = textureFormat;
  // The element count is computed in size_t, so w * h cannot overflow int on large textures.
  texels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill);
  blocks.assign(static_cast<std::size_t>(BlocksAcross()) * static_cast<std::size_t>(BlocksDown()),
                TexelCoverage::kMixed);
  // Every block was set to kMixed above; this pass gives each one its real class from the fill
  // value.
  Reclassify(0, 0, w, h);
}

void SoftTexture::Reclassify(int x, int y, int w, int h) {
  // Formats without alpha are stored with alpha 255 everywhere: nothing to look at. (A movie
  // uploads a whole picture every frame, so this scan would cost more than its decoding.)
  const bool opaqueFormat = format == TextureFormat::kXrgb8888 || format == TextureFormat::kRgb565;
  // Negative x or y is clamped before dividing, and the end index rounds up so a partly covered
  // block counts: x = 10, w = 10 gives blocks 0 up to (35 / 16) = 2, that is blocks 0 and 1.
  const int bx0 = std::max(x, 0) / kBlockSide, by0 = std::max(y, 0) / kBlockSide;
  const int bx1 = std::min((x + w + kBlockSide - 1) / kBlockSide, BlocksAcross());
  const int by1 = std::min((y + h + kBlockSide - 1) / kBlockSide, BlocksDown());
  for (int by = by0; by < by1; ++by) {
    for (int bx = bx0; bx < bx1; ++bx) {
      TexelCoverage& block =
          blocks[static_cast<std::size_t>(by) * static_cast<std::size_t>(BlocksAcross()) +
                 static_cast<std::size_t>(bx)];
      if (opaqueFormat) {
        block = TexelCoverage::kOpaque;
        continue;
      }
      bool anyVisible = false, anyClear = false;
      // The right and bottom blocks may be partial: with width 40, block 2 scans texels 32 to 39
      // only.
      const int tx1 = std::min((bx + 1) * kBlockSide, width);
      const int ty1 = std::min((by + 1) * kBlockSide, height);
      for (int ty = by * kBlockSide; ty < ty1; ++ty) {
        const std::uint32_t* row = Row(ty);
        for (int tx = bx * kBlockSide; tx < tx1; ++tx) {
          const std::uint32_t alpha = row[tx] >> 24;
          anyVisible = anyVisible || alpha != 0;
          anyClear = anyClear || alpha != 255;
        }
      }
      // A block with no alpha above 0 is transparent, one whose alpha is all 255 is opaque, and
      // anything else is mixed.
      block = !anyVisible ? TexelCoverage::kTransparent
                          : (!anyClear ? TexelCoverage::kOpaque : TexelCoverage::kMixed);
    }
  }
}

TexelCoverage SoftTexture::Coverage(int x0, int y0, int x1, int y1) const {
  // An empty rectangle draws nothing, so it reports transparent and the draw can be skipped.
  if (x0 >= x1 || y0 >= y1) return TexelCoverage::kTransparent;
  // Block indices are not clamped, so the rectangle must lie inside the texture. Using x1 - 1
  // takes the last included texel: [0, 32) meets blocks 0 and 1 only.
  const int bx0 = x0 / kBlockSide, by0 = y0 / kBlockSide;
  const int bx1 = (x1 - 1) / kBlockSide, by1 = (y1 - 1) / kBlockSide;
  const TexelCoverage first =
      blocks[static_cast<std::size_t>(by0) * static_cast<std::size_t>(BlocksAcross()) +
             static_cast<std::size_t>(bx0)];
  // A mixed first block settles the answer without looking further.
  if (first == TexelCoverage::kMixed) return first;
  for (int by = by0; by <= by1; ++by) {
    for (int bx = bx0; bx <= bx1; ++bx) {
      // Any block unlike the first makes the whole rectangle mixed, including transparent and
      // opaque blocks side by side.
      if (blocks[static_cast<std::size_t>(by) * static_cast<std::size_t>(BlocksAcross()) +
                 static_cast<std::size_t>(bx)] != first) {
        return TexelCoverage::kMixed;
      }
    }
  }
  return first;
}

}  // namespace advrun::render
