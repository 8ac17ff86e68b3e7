// The x86 kernels of the YUV to ARGB conversion: 16 pixels at a time with SSE2 (every x86-64), 32
// with AVX2 (chosen at run time where the processor has it; the writing of the texels is then
// nearly all the cost). Both follow yuv_to_argb_fixed_point.h step by step, so their texels equal
// the portable path's.
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "platform/media/yuv_to_argb_fixed_point.h"

namespace advrun::media::yuv_fixed_point {

int ConvertRowPairSse2(const Yuv420Picture& p, int row, int rows, std::uint32_t* const out[2]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i chromaCentre = _mm_set1_epi16(128);
  const __m128i luma = _mm_set1_epi16(static_cast<short>(kLuma));
  const __m128i lumaOffset = _mm_set1_epi16(kLumaOffset);
  const __m128i redFromV = _mm_set1_epi16(kRedFromV);
  const __m128i greenFromU = _mm_set1_epi16(kGreenFromU);
  const __m128i greenFromV = _mm_set1_epi16(kGreenFromV);
  const __m128i blueFromU = _mm_set1_epi16(kBlueFromU);
  const __m128i opaque = _mm_set1_epi8(-1);
  const std::uint8_t* u = p.u + static_cast<std::ptrdiff_t>(row / 2) * p.chromaPitch;
  const std::uint8_t* v = p.v + static_cast<std::ptrdiff_t>(row / 2) * p.chromaPitch;
  int x = 0;
  for (; x + 16 <= p.width; x += 16) {
    // Eight chroma samples for sixteen pixels.
    const __m128i cu = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u + x / 2)), zero),
        chromaCentre);
    const __m128i cv = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + x / 2)), zero),
        chromaCentre);
    const __m128i red = _mm_mulhi_epi16(_mm_slli_epi16(cv, 8), redFromV);
    const __m128i green = _mm_adds_epi16(_mm_mulhi_epi16(_mm_slli_epi16(cu, 8), greenFromU),
                                         _mm_mulhi_epi16(_mm_slli_epi16(cv, 8), greenFromV));
    const __m128i blue =
        _mm_adds_epi16(_mm_mulhi_epi16(_mm_slli_epi16(cu, 8), blueFromU), _mm_slli_epi16(cu, 6));
    // Each chroma term twice, once for each of the two pixels it covers.
    const __m128i redLo = _mm_unpacklo_epi16(red, red), redHi = _mm_unpackhi_epi16(red, red);
    const __m128i greenLo = _mm_unpacklo_epi16(green, green);
    const __m128i greenHi = _mm_unpackhi_epi16(green, green);
    const __m128i blueLo = _mm_unpacklo_epi16(blue, blue), blueHi = _mm_unpackhi_epi16(blue, blue);
    for (int r = 0; r < rows; ++r) {
      const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
          p.y + static_cast<std::ptrdiff_t>(row + r) * p.yPitch + x));
      // Y << 8 in each 16-bit lane, times the luma factor (unsigned high half).
      const __m128i yLo =
          _mm_sub_epi16(_mm_mulhi_epu16(_mm_unpacklo_epi8(zero, y), luma), lumaOffset);
      const __m128i yHi =
          _mm_sub_epi16(_mm_mulhi_epu16(_mm_unpackhi_epi8(zero, y), luma), lumaOffset);
      auto channel = [yLo, yHi](__m128i lo, __m128i hi) {
        return _mm_packus_epi16(_mm_srai_epi16(_mm_adds_epi16(yLo, lo), kFractionBits),
                                _mm_srai_epi16(_mm_adds_epi16(yHi, hi), kFractionBits));
      };
      const __m128i r8 = channel(redLo, redHi);
      const __m128i g8 = channel(greenLo, greenHi);
      const __m128i b8 = channel(blueLo, blueHi);
      // Bytes B G R A in memory: 0xAARRGGBB little-endian.
      const __m128i bgLo = _mm_unpacklo_epi8(b8, g8), bgHi = _mm_unpackhi_epi8(b8, g8);
      const __m128i raLo = _mm_unpacklo_epi8(r8, opaque), raHi = _mm_unpackhi_epi8(r8, opaque);
      auto* dst = reinterpret_cast<__m128i*>(out[r] + x);
      _mm_storeu_si128(dst, _mm_unpacklo_epi16(bgLo, raLo));
      _mm_storeu_si128(dst + 1, _mm_unpackhi_epi16(bgLo, raLo));
      _mm_storeu_si128(dst + 2, _mm_unpacklo_epi16(bgHi, raHi));
      _mm_storeu_si128(dst + 3, _mm_unpackhi_epi16(bgHi, raHi));
    }
  }
  return x;
}

// As the SSE2 kernel on 32 pixels. AVX2 works in two 128-bit halves: the lanes are arranged so
// that each half holds pixels 0-15 and 16-31 of the run, and the halves are put in order only at
// the stores.
__attribute__((target("avx2"))) int ConvertRowPairAvx2(const Yuv420Picture& p, int row, int rows,
                                                       std::uint32_t* const out[2]) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i chromaCentre = _mm256_set1_epi16(128);
  const __m256i luma = _mm256_set1_epi16(static_cast<short>(kLuma));
  const __m256i lumaOffset = _mm256_set1_epi16(kLumaOffset);
  const __m256i redFromV = _mm256_set1_epi16(kRedFromV);
  const __m256i greenFromU = _mm256_set1_epi16(kGreenFromU);
  const __m256i greenFromV = _mm256_set1_epi16(kGreenFromV);
  const __m256i blueFromU = _mm256_set1_epi16(kBlueFromU);
  const __m256i opaque = _mm256_set1_epi8(-1);
  const std::uint8_t* u = p.u + static_cast<std::ptrdiff_t>(row / 2) * p.chromaPitch;
  const std::uint8_t* v = p.v + static_cast<std::ptrdiff_t>(row / 2) * p.chromaPitch;
  int x = 0;
  for (; x + 32 <= p.width; x += 32) {
    // Sixteen chroma samples: samples 0-7 in the low half, 8-15 in the high half.
    const __m256i cu = _mm256_sub_epi16(
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(u + x / 2))),
        chromaCentre);
    const __m256i cv = _mm256_sub_epi16(
        _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(v + x / 2))),
        chromaCentre);
    const __m256i red = _mm256_mulhi_epi16(_mm256_slli_epi16(cv, 8), redFromV);
    const __m256i green =
        _mm256_adds_epi16(_mm256_mulhi_epi16(_mm256_slli_epi16(cu, 8), greenFromU),
                          _mm256_mulhi_epi16(_mm256_slli_epi16(cv, 8), greenFromV));
    const __m256i blue = _mm256_adds_epi16(_mm256_mulhi_epi16(_mm256_slli_epi16(cu, 8), blueFromU),
                                           _mm256_slli_epi16(cu, 6));
    // Doubled: "lo" covers pixels 0-7 | 16-23, "hi" pixels 8-15 | 24-31.
    const __m256i redLo = _mm256_unpacklo_epi16(red, red);
    const __m256i redHi = _mm256_unpackhi_epi16(red, red);
    const __m256i greenLo = _mm256_unpacklo_epi16(green, green);
    const __m256i greenHi = _mm256_unpackhi_epi16(green, green);
    const __m256i blueLo = _mm256_unpacklo_epi16(blue, blue);
    const __m256i blueHi = _mm256_unpackhi_epi16(blue, blue);
    for (int r = 0; r < rows; ++r) {
      const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
          p.y + static_cast<std::ptrdiff_t>(row + r) * p.yPitch + x));
      // The same pixel split as the chroma: lo 0-7 | 16-23, hi 8-15 | 24-31.
      const __m256i yLo =
          _mm256_sub_epi16(_mm256_mulhi_epu16(_mm256_unpacklo_epi8(zero, y), luma), lumaOffset);
      const __m256i yHi =
          _mm256_sub_epi16(_mm256_mulhi_epu16(_mm256_unpackhi_epi8(zero, y), luma), lumaOffset);
      auto channel = [ yLo, yHi ](__m256i lo, __m256i hi) __attribute__((target("avx2"))) {
        return _mm256_packus_epi16(_mm256_srai_epi16(_mm256_adds_epi16(yLo, lo), kFractionBits),
                                   _mm256_srai_epi16(_mm256_adds_epi16(yHi, hi), kFractionBits));
      };
      // Bytes of pixels 0-15 | 16-31.
      const __m256i r8 = channel(redLo, redHi);
      const __m256i g8 = channel(greenLo, greenHi);
      const __m256i b8 = channel(blueLo, blueHi);
      const __m256i bgLo = _mm256_unpacklo_epi8(b8, g8), bgHi = _mm256_unpackhi_epi8(b8, g8);
      const __m256i raLo = _mm256_unpacklo_epi8(r8, opaque);
      const __m256i raHi = _mm256_unpackhi_epi8(r8, opaque);
      // Texels of pixels 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27, 12-15 | 28-31.
      const __m256i t0 = _mm256_unpacklo_epi16(bgLo, raLo);
      const __m256i t1 = _mm256_unpackhi_epi16(bgLo, raLo);
      const __m256i t2 = _mm256_unpacklo_epi16(bgHi, raHi);
      const __m256i t3 = _mm256_unpackhi_epi16(bgHi, raHi);
      auto* dst = reinterpret_cast<__m256i*>(out[r] + x);
      _mm256_storeu_si256(dst, _mm256_permute2x128_si256(t0, t1, 0x20));
      _mm256_storeu_si256(dst + 1, _mm256_permute2x128_si256(t2, t3, 0x20));
      _mm256_storeu_si256(dst + 2, _mm256_permute2x128_si256(t0, t1, 0x31));
      _mm256_storeu_si256(dst + 3, _mm256_permute2x128_si256(t2, t3, 0x31));
    }
  }
  return x;
}

}  // namespace advrun::media::yuv_fixed_point

#endif
