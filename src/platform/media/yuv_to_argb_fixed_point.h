#pragma once
// The fixed-point arithmetic shared by every path of the YUV to ARGB conversion, so that they give
// identical texels. BT.601 limited range to full-range RGB:
//   R = 1.164 (Y - 16) + 1.596 (V - 128)
//   G = 1.164 (Y - 16) - 0.392 (U - 128) - 0.813 (V - 128)
//   B = 1.164 (Y - 16) + 2.017 (U - 128)
// in 16-bit lanes with 6 fraction bits, each product being the high half of a 16 x 16 bit
// multiplication (one instruction in SIMD; the portable path does the same in int), sums
// saturating at 16 bits, channels clamped to 0..255.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/media/yuv_to_argb.h"

namespace advrun::media::yuv_fixed_point {

inline constexpr int kLuma = 19077;            // (Y << 8) x this >> 16 = 1.164 x 64 x Y (unsigned)
inline constexpr int kLumaOffset = 1192 - 32;  // 1.164 x 64 x 16, less the rounding half of >> 6
inline constexpr int kRedFromV = 26149;        // (C << 8) x this >> 16 = 1.596 x 64 x C (signed)
inline constexpr int kGreenFromU = -6422;      // -0.392
inline constexpr int kGreenFromV = -13320;     // -0.813
inline constexpr int kBlueFromU = 16663;       // 2.017 = 1 (C << 6) + 1.017 (this)
inline constexpr int kFractionBits = 6;

inline int Saturate16(int value) { return std::clamp(value, -32768, 32767); }
// The high half of a signed 16 x 16 bit product (rounds towards minus infinity).
inline int HighHalf(int a, int b) { return (a * b) >> 16; }

inline std::uint32_t Channel(int fixed) {
  return static_cast<std::uint32_t>(std::clamp(fixed >> kFractionBits, 0, 255));
}

inline std::uint32_t PixelOf(int y, int u, int v) {
  const int luma = ((y << 8) * kLuma >> 16) - kLumaOffset;
  const int cu = u - 128;
  const int cv = v - 128;
  const int red = HighHalf(cv * 256, kRedFromV);
  const int green = Saturate16(HighHalf(cu * 256, kGreenFromU) + HighHalf(cv * 256, kGreenFromV));
  const int blue = Saturate16(HighHalf(cu * 256, kBlueFromU) + cu * 64);
  return 0xFF000000u | Channel(Saturate16(luma + red)) << 16 |
         Channel(Saturate16(luma + green)) << 8 | Channel(Saturate16(luma + blue));
}

inline std::uint32_t* RowOf(std::uint32_t* pixels, int pitchBytes, int row) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) +
                                          static_cast<std::ptrdiff_t>(row) * pitchBytes);
}

// The SIMD kernels: convert the leading pixels of a pair of rows (`rows` is 2, or 1 for the last
// row of an odd height) that share chroma row row / 2, and return how many pixels of each row they
// did (the caller converts the rest one at a time).
using RowPairKernel = int (*)(const Yuv420Picture& p, int row, int rows,
                              std::uint32_t* const out[2]);
int ConvertRowPairSse2(const Yuv420Picture& p, int row, int rows, std::uint32_t* const out[2]);
int ConvertRowPairAvx2(const Yuv420Picture& p, int row, int rows, std::uint32_t* const out[2]);

// The whole picture by `kernel` (and the pixels it leaves, one at a time).
void ConvertWithKernel(const Yuv420Picture& picture, std::uint32_t* pixels, int pitchBytes,
                       RowPairKernel kernel);

}  // namespace advrun::media::yuv_fixed_point
