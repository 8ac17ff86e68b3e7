/*
 * Converts 4:2:0 pictures to ARGB texels with a SIMD row-pair kernel chosen once by processor
 * features (AVX2 before SSE2), or pixel by pixel where there is none. The kernel path takes two
 * rows per pass because they share one chroma row; the kernel returns how many leading pixels it
 * did, and ConvertRowTail finishes each row with the same fixed-point PixelOf.
 */
#include "platform/media/yuv_to_argb.h"

#include <algorithm>

#include "platform/media/yuv_to_argb_fixed_point.h"

namespace advrun::media {
namespace {

using namespace yuv_fixed_point;

// Pixels [from, width) of one row, one at a time.
void ConvertRowTail(const Yuv420Picture& p, int row, int from, std::uint32_t* out) {
  const std::uint8_t* y = p.y + static_cast<std::ptrdiff_t>(row) * p.yPitch;
  // Row pair shares chroma row row / 2 and column x / 2: pixel (5, 3) uses chroma (2, 1).
  const std::ptrdiff_t chromaRow = static_cast<std::ptrdiff_t>(row / 2) * p.chromaPitch;
  for (int x = from; x < p.width; ++x) {
    out[x] = PixelOf(y[x], p.u[chromaRow + x / 2], p.v[chromaRow + x / 2]);
  }
}

RowPairKernel FastestKernel() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return ConvertRowPairAvx2;
  if (__builtin_cpu_supports("sse2")) return ConvertRowPairSse2;
#endif
  // No SIMD kernel: callers take the portable path.
  return nullptr;
}

}  // namespace

bool HasFastYuv420Conversion() {
  static const RowPairKernel kernel = FastestKernel();
  return kernel != nullptr;
}

void ConvertYuv420ToArgbPortable(const Yuv420Picture& picture, std::uint32_t* pixels,
                                 int pitchBytes) {
  for (int row = 0; row < picture.height; ++row) {
    ConvertRowTail(picture, row, 0, RowOf(pixels, pitchBytes, row));
  }
}

void ConvertYuv420ToArgb(const Yuv420Picture& picture, std::uint32_t* pixels, int pitchBytes) {
  static const RowPairKernel kernel = FastestKernel();
  if (kernel) {
    ConvertWithKernel(picture, pixels, pitchBytes, kernel);
  } else {
    ConvertYuv420ToArgbPortable(picture, pixels, pitchBytes);
  }
}

void yuv_fixed_point::ConvertWithKernel(const Yuv420Picture& picture, std::uint32_t* pixels,
                                        int pitchBytes, RowPairKernel kernel) {
  for (int row = 0; row < picture.height; row += 2) {
    // Odd height ends with rows = 1, both out entries pointing at that row.
    const int rows = std::min(2, picture.height - row);
    std::uint32_t* const out[2] = {RowOf(pixels, pitchBytes, row),
                                   RowOf(pixels, pitchBytes, row + rows - 1)};
    // Width 40 under AVX2 gives done = 32; the tail converts pixels 32 to 39.
    const int done = kernel(picture, row, rows, out);
    for (int r = 0; r < rows; ++r) ConvertRowTail(picture, row + r, done, out[r]);
  }
}

}  // namespace advrun::media
