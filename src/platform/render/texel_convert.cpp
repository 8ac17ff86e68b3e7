/*
 * Turns the rows of each texture format into 32-bit ARGB words. The 16-bit formats go pixel by
 * pixel through Convert16, which widens each channel through tables built at compile time.
 * ARGB8888 rows are copied as they are, and XRGB rows are copied with alpha forced to 255, four
 * pixels at a time when SSE2 is available. BytesPerPixel gives the source size of one pixel, or 0
 * for a value outside the listed formats.
 */
#include "platform/render/texel_convert.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace advrun::render {
namespace {

// Rounds v * 255 / max to nearest, so 0 maps to 0 and max maps to 255. For a 5-bit value of 16:
// (4080 + 15) / 31 = 132.
constexpr std::uint32_t Widen(std::uint32_t v, std::uint32_t max) {
  return (v * 255 + max / 2) / max;
}

// Each table has kMax + 1 entries, so any channel value masked to its bit width indexes it
// directly.
template <std::uint32_t kMax>
constexpr std::array<std::uint8_t, kMax + 1> WidenTable() {
  std::array<std::uint8_t, kMax + 1> table{};
  for (std::uint32_t v = 0; v <= kMax; ++v) table[v] = static_cast<std::uint8_t>(Widen(v, kMax));
  return table;
}

constexpr auto k4 = WidenTable<15>();
constexpr auto k5 = WidenTable<31>();
constexpr auto k6 = WidenTable<63>();

std::uint32_t Pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t Convert16(TextureFormat format, std::uint16_t p) {
  switch (format) {
    case TextureFormat::kArgb4444:
      // On a 16-bit value, p >> 12 already lies in 0 to 15, so the top field needs no mask.
      return Pack(k4[p >> 12], k4[(p >> 8) & 15], k4[(p >> 4) & 15], k4[p & 15]);
    case TextureFormat::kRgb565:
      return Pack(255, k5[p >> 11], k6[(p >> 5) & 63], k5[p & 31]);
    case TextureFormat::kArgb1555:
      // The single alpha bit becomes either 0 or 255.
      return Pack((p & 0x8000) ? 255 : 0, k5[(p >> 10) & 31], k5[(p >> 5) & 31], k5[p & 31]);
    default:
      // Formats that are not 16-bit give 0, which is transparent black.
      return 0;
  }
}

// One pass that copies and sets alpha: movies upload a whole 32-bit picture every frame.
void CopyOpaque(const std::uint8_t* src, int w, std::uint32_t* dst) {
  int x = 0;
#if defined(__SSE2__)
  // Each 32-bit lane is ORed with the alpha byte. The loads and stores are unaligned because rows
  // start at arbitrary pitch offsets. With w = 10, this loop covers 8 pixels and the scalar loop
  // below covers the last 2.
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; x + 4 <= w; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x * 4));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(four, alpha));
  }
#endif
  for (; x < w; ++x) {
    std::uint32_t p;
    // memcpy reads four bytes from a row with no alignment requirement.
    std::memcpy(&p, src + x * 4, 4);
    dst[x] = p | 0xFF000000u;
  }
}

}  // namespace

int BytesPerPixel(TextureFormat format) {
  switch (format) {
    case TextureFormat::kArgb8888:
    case TextureFormat::kXrgb8888:
      return 4;
    case TextureFormat::kArgb4444:
    case TextureFormat::kRgb565:
    case TextureFormat::kArgb1555:
      return 2;
  }
  // Reached only for a value outside the enumerators handled above.
  return 0;
}

void ConvertToArgb8888(TextureFormat format, const void* src, int w, int h, int srcPitchBytes,
                       std::uint32_t* dst, int dstPitchPixels) {
  const auto* bytes = static_cast<const std::uint8_t*>(src);
  for (int y = 0; y < h; ++y) {
    // The offset is computed in ptrdiff_t so y * pitch cannot overflow int. The pitches may exceed
    // the row's own width in bytes or pixels.
    const std::uint8_t* row = bytes + static_cast<std::ptrdiff_t>(y) * srcPitchBytes;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * dstPitchPixels;
    switch (format) {
      case TextureFormat::kArgb8888:
        std::memcpy(out, row, static_cast<size_t>(w) * 4);
        break;
      case TextureFormat::kXrgb8888:
        CopyOpaque(row, w, out);
        break;
      // This covers the 16-bit formats; each pixel is read with memcpy for the same alignment
      // reason as above.
      default:
        for (int x = 0; x < w; ++x) {
          std::uint16_t p;
          std::memcpy(&p, row + x * 2, 2);
          out[x] = Convert16(format, p);
        }
        break;
    }
  }
}

}  // namespace advrun::render
