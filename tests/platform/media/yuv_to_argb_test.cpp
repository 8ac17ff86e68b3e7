#include "platform/media/yuv_to_argb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/media/yuv_to_argb_fixed_point.h"

namespace advrun::media {
namespace {

// A picture's planes with rows padded past their width, as a decoder hands them out.
struct Planes {
  int width, height, yPitch, chromaPitch;
  std::vector<std::uint8_t> y, u, v;

  Planes(int w, int h, std::uint32_t seed) : width(w), height(h) {
    yPitch = w + 13;
    chromaPitch = (w + 1) / 2 + 7;
    y.resize(static_cast<std::size_t>(yPitch) * h);
    u.resize(static_cast<std::size_t>(chromaPitch) * ((h + 1) / 2));
    v.resize(u.size());
    for (auto* plane : {&y, &u, &v}) {
      for (std::uint8_t& b : *plane)
        b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    }
  }
  Yuv420Picture Picture() const {
    return {y.data(), u.data(), v.data(), yPitch, chromaPitch, width, height};
  }
};

// BT.601 limited range as real numbers, rounded and clamped.
std::uint32_t Reference(int y, int u, int v) {
  const double l = 1.164 * (y - 16);
  auto channel = [](double c) {
    return static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L));
  };
  return 0xFF000000u | channel(l + 1.596 * (v - 128)) << 16 |
         channel(l - 0.392 * (u - 128) - 0.813 * (v - 128)) << 8 | channel(l + 2.017 * (u - 128));
}

int WorstChannelDifference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) -
                                     static_cast<int>((b >> shift) & 255)));
  }
  return worst;
}

// Every SIMD kernel the machine has gives exactly the portable path's texels, whatever the width
// (runs of 16 or 32 pixels and their tails), an odd last row, the padding of the planes and the
// alignment of the destination; nothing outside the picture is written.
TEST(YuvToArgbTest, SimdKernelsEqualThePortablePathForEveryShape) {
  struct Kernel {
    const char* name;
    yuv_fixed_point::RowPairKernel convert;
    bool available;
  };
#if defined(__x86_64__) || defined(__i386__)
  const Kernel kernels[] = {
      {"sse2", yuv_fixed_point::ConvertRowPairSse2, true},
      {"avx2", yuv_fixed_point::ConvertRowPairAvx2, __builtin_cpu_supports("avx2") != 0},
      {"chosen", nullptr, true}};
#else
  const Kernel kernels[] = {{"chosen", nullptr, true}};
#endif
  struct Shape {
    int width, height, destinationOffset;  // texels from an aligned start
  };
  const Shape shapes[] = {{1, 1, 0},  {15, 3, 1}, {16, 2, 0},    {17, 5, 3},
                          {47, 9, 2}, {64, 4, 0}, {800, 600, 0}, {801, 601, 1}};
  for (const Kernel& kernel : kernels) {
    if (!kernel.available) continue;
    for (const Shape& s : shapes) {
      SCOPED_TRACE(testing::Message() << kernel.name << " " << s.width << "x" << s.height << " +"
                                      << s.destinationOffset);
      const Planes planes(s.width, s.height, static_cast<std::uint32_t>(s.width * 31 + s.height));
      const int pitchPixels = s.width + 5;
      const std::size_t size = static_cast<std::size_t>(pitchPixels) * s.height + 8;
      std::vector<std::uint32_t> fast(size, 0x12345678u), portable(size, 0x12345678u);
      std::uint32_t* fastStart = fast.data() + s.destinationOffset;
      if (kernel.convert) {
        yuv_fixed_point::ConvertWithKernel(planes.Picture(), fastStart, pitchPixels * 4,
                                           kernel.convert);
      } else {
        ConvertYuv420ToArgb(planes.Picture(), fastStart, pitchPixels * 4);
      }
      ConvertYuv420ToArgbPortable(planes.Picture(), portable.data() + s.destinationOffset,
                                  pitchPixels * 4);
      EXPECT_EQ(fast, portable);
      for (int row = 0; row < s.height; ++row) {
        const std::size_t end = static_cast<std::size_t>(s.destinationOffset) +
                                static_cast<std::size_t>(row) * pitchPixels + s.width;
        for (std::size_t i = end; i < end + 5 && i < size; ++i) {
          ASSERT_EQ(fast[i], 0x12345678u) << "row " << row << " padding";
        }
      }
    }
  }
}

// Every texel is the BT.601 colour of its luma and of the chroma sample covering it, to within the
// rounding of 6 fraction bits; out-of-range codes clamp instead of wrapping.
TEST(YuvToArgbTest, TexelsAreTheBt601ColoursOfTheirSamples) {
  const Planes planes(37, 11, 99);
  std::vector<std::uint32_t> texels(37 * 11);
  ConvertYuv420ToArgb(planes.Picture(), texels.data(), 37 * 4);
  int worst = 0;
  for (int row = 0; row < 11; ++row) {
    for (int x = 0; x < 37; ++x) {
      const std::size_t c = static_cast<std::size_t>(row / 2) * planes.chromaPitch + x / 2;
      worst =
          std::max(worst, WorstChannelDifference(
                              texels[static_cast<std::size_t>(row) * 37 + x],
                              Reference(planes.y[static_cast<std::size_t>(row) * planes.yPitch + x],
                                        planes.u[c], planes.v[c])));
    }
  }
  EXPECT_LE(worst, 1);

  struct Anchor {
    std::uint8_t y, u, v;
    std::uint32_t argb;
  };
  const Anchor anchors[] = {
      {16, 128, 128, 0xFF000000u},   // black
      {235, 128, 128, 0xFFFFFFFFu},  // white
      {0, 128, 128, 0xFF000000u},    // below black: clamps
      {255, 255, 255, 0xFFFF7DFFu},  // red and blue far past the top clamp; green stays 125
      {0, 0, 0, 0xFF008800u},        // red and blue far below 0 clamp; green is 136
  };
  for (const Anchor& a : anchors) {
    const Yuv420Picture one{&a.y, &a.u, &a.v, 1, 1, 1, 1};
    std::uint32_t texel = 0;
    ConvertYuv420ToArgb(one, &texel, 4);
    EXPECT_LE(WorstChannelDifference(texel, a.argb), 1)
        << int{a.y} << "," << int{a.u} << "," << int{a.v} << " gave " << std::hex << texel;
    EXPECT_LE(WorstChannelDifference(texel, Reference(a.y, a.u, a.v)), 1);
  }
}

}  // namespace
}  // namespace advrun::media
