#pragma once
// PNG decoding from memory through libpng, shared by the picture loaders. Pictures are outside
// data: every libpng error ends the decode with a result code (never an abort), reads never go
// past the given bytes, and a declared size beyond the limits is refused before anything is
// allocated for the pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace advrun {

inline constexpr int kMaxPngSide = 8192;
inline constexpr std::int64_t kMaxPngPixels = 32LL * 1024 * 1024;

enum class PngLayout {
  kRgbOrRgba8,  // colour types 2 and 6 at 8 bits per sample
  kGray16,      // colour type 0 at 16 bits per sample
};

struct DecodedPng {
  int width = 0;
  int height = 0;
  int channels = 0;                 // 3 (RGB), 4 (RGBA) or 1 (grey 16)
  std::size_t rowBytes = 0;         // bytes of one decoded row
  std::vector<std::uint8_t> bytes;  // rows in file order, top first
};

// 0 on success; -1 when the bytes are not a PNG of the wanted layout or are damaged; -2 when
// memory for the pixels cannot be had. `error` receives a short reason on failure.
int DecodePng(const std::uint8_t* data, std::size_t size, PngLayout layout, DecodedPng& out,
              std::string& error);

}  // namespace advrun
