#pragma once
// Progressive PNG decoding for the scene's pictures: the picture is handed out a scanline at a
// time as ARGB8888 pixels, so the caller can put every row where it finally belongs (the tile
// pages of a scene layer) and no full-size picture is ever made. Its inflate runs over zlib in
// tile-high bands and its row filters are undone with SIMD, which the libpng build the game links
// does not do. It takes and refuses what the libpng decode of CImage takes and refuses (8-bit
// RGB or RGBA, plain or interlaced, transparency chunks not applied, the same limits, the same
// chunk faults fatal or forgiven), gives the same pixels, and refuses a file for the reason libpng
// gives, word for word.
#include <cstddef>
#include <cstdint>
#include <string>

namespace advrun {

// Decoded pixels of one picture row: pixel k lies at x = xStart + k * xStep. An interlaced
// picture delivers each row in several spans (one per pass that touches it); a plain one
// delivers every row once, whole, with xStep 1.
struct PngRowSpan {
  int y = 0;
  int xStart = 0;
  int xStep = 1;
  int count = 0;
  const std::uint32_t* argb = nullptr;  // 0xAARRGGBB, alpha 255 for RGB pictures
};

class PngRowSink {
 public:
  virtual ~PngRowSink() = default;
  // Once, with the picture's size, before any row. False when the sink cannot take the picture
  // (memory): the decode stops with -2.
  virtual bool Begin(int width, int height) = 0;
  virtual void Row(const PngRowSpan& span) = 0;
};

// 0 when every row has been delivered and the file ends properly; -1 when the bytes are not an
// 8-bit RGB or RGBA PNG, exceed the size limits or are damaged (rows may have been delivered by
// then); -2 when memory runs out. `error` receives a short reason on failure.
int DecodePngRows(const std::uint8_t* data, std::size_t size, PngRowSink& sink,
                  std::string& error);

}  // namespace advrun
