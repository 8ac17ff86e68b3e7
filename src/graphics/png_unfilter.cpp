#include "graphics/png_unfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace advrun {
namespace {

enum Filter { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };

// The Paeth predictor of the PNG format: the neighbour (left a, above b, upper left c) closest
// to a + b - c, ties going to a, then b.
inline int PaethPredictor(int a, int b, int c) {
  const int pa = std::abs(b - c);
  const int pb = std::abs(a - c);
  const int pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

void PaethScalar(std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes, int bpp) {
  const auto step = static_cast<std::size_t>(bpp);
  for (std::size_t i = 0; i < bytes && i < step; ++i) {
    row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);  // a = c = 0: the predictor is b
  }
  for (std::size_t i = step; i < bytes; ++i) {
    row[i] = static_cast<std::uint8_t>(row[i] + PaethPredictor(row[i - step], prior[i],
                                                               prior[i - step]));
  }
}

#if defined(__SSE2__)
// One pixel (kBpp = 3 or 4 bytes) in the low 16-bit lanes; only its bytes are read or written.
// The bytes are assembled in a register: a partial copy into a stack word would stall every
// pixel on store forwarding.
template <int kBpp>
inline __m128i LoadPixel(const std::uint8_t* p) {
  std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                    static_cast<std::uint32_t>(p[2]) << 16;
  if constexpr (kBpp == 4) v |= static_cast<std::uint32_t>(p[3]) << 24;
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), _mm_setzero_si128());
}

template <int kBpp>
inline void StorePixel(std::uint8_t* p, __m128i lanes) {
  const auto v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  if constexpr (kBpp == 4) p[3] = static_cast<std::uint8_t>(v >> 24);
}

inline __m128i Abs16(__m128i x) { return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x)); }

// The only value carried from pixel to pixel is the left neighbour a, kept in 16-bit lanes; all
// that depends on b and c alone is worked out beside the chain, so each pixel waits on as few
// steps of the one before as possible.
template <int kBpp>
void PaethSse2(std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes) {
  constexpr std::size_t step = kBpp;
  const __m128i low8 = _mm_set1_epi16(0xFF);
  __m128i a = _mm_setzero_si128();
  __m128i c = _mm_setzero_si128();
  for (std::size_t i = 0; i + step <= bytes; i += step) {
    const __m128i b = LoadPixel<kBpp>(prior + i);
    const __m128i x = LoadPixel<kBpp>(row + i);
    const __m128i bMinusC = _mm_sub_epi16(b, c);
    const __m128i pa = Abs16(bMinusC);
    const __m128i bXorC = _mm_xor_si128(b, c);
    // On the chain: pb = |a - c|, pc = |a + b - 2c|.
    const __m128i aMinusC = _mm_sub_epi16(a, c);
    const __m128i pb = Abs16(aMinusC);
    const __m128i pc = Abs16(_mm_add_epi16(aMinusC, bMinusC));
    // b when pb <= pc, else c; then a when pa <= pb and pa <= pc.
    const __m128i takeC = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_xor_si128(b, _mm_and_si128(bXorC, takeC));
    const __m128i notA = _mm_cmpgt_epi16(pa, _mm_min_epi16(pb, pc));
    const __m128i nearest = _mm_xor_si128(a, _mm_and_si128(_mm_xor_si128(a, bOrC), notA));
    a = _mm_and_si128(_mm_add_epi16(x, nearest), low8);
    StorePixel<kBpp>(row + i, a);
    c = b;
  }
}
#endif

}  // namespace

bool UnfilterScanline(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
                      int bytesPerPixel) {
  const auto bpp = static_cast<std::size_t>(bytesPerPixel);
  switch (filter) {
    case kNone:
      return true;
    case kSub:
      for (std::size_t i = bpp; i < bytes; ++i) {
        row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
      }
      return true;
    case kUp:
      for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
      return true;
    case kAverage:
      for (std::size_t i = 0; i < bytes && i < bpp; ++i) {
        row[i] = static_cast<std::uint8_t>(row[i] + (prior[i] >> 1));
      }
      for (std::size_t i = bpp; i < bytes; ++i) {
        row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - bpp] + prior[i]) >> 1));
      }
      return true;
    case kPaeth:
#if defined(__SSE2__)
      if (bytesPerPixel == 3) {
        PaethSse2<3>(row, prior, bytes);
        return true;
      }
      if (bytesPerPixel == 4) {
        PaethSse2<4>(row, prior, bytes);
        return true;
      }
#endif
      PaethScalar(row, prior, bytes, bytesPerPixel);
      return true;
    default:
      return false;
  }
}

}  // namespace advrun
