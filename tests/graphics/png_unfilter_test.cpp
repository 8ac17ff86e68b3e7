// The row filters undone against the PNG format's own definitions, byte by byte, on rows
// whose samples take few values (so the Paeth predictor meets every kind of tie) and on rows of
// any values.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "graphics/png_unfilter.h"

namespace advrun {
namespace {

// The format's reconstruction of byte i, from the bytes already reconstructed.
std::uint8_t Reconstructed(int filter, const std::vector<std::uint8_t>& out,
                           const std::vector<std::uint8_t>& filtered,
                           const std::vector<std::uint8_t>& prior, std::size_t i, int bpp) {
  const int a = i >= static_cast<std::size_t>(bpp) ? out[i - bpp] : 0;
  const int b = prior[i];
  const int c = i >= static_cast<std::size_t>(bpp) ? prior[i - bpp] : 0;
  int predictor = 0;
  switch (filter) {
    case 1: predictor = a; break;
    case 2: predictor = b; break;
    case 3: predictor = (a + b) / 2; break;
    case 4: {
      const int p = a + b - c;
      const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
      break;
    }
    default: break;
  }
  return static_cast<std::uint8_t>(filtered[i] + predictor);
}

TEST(PngUnfilter, EveryFilterUndoesAsThePngFormatDefinesIt) {
  std::mt19937 random(11);
  for (int bpp : {1, 3, 4, 6}) {  // 3 and 4 take the SIMD Paeth, 1 and 6 the plain one
    for (int filter = 0; filter <= 4; ++filter) {
      for (int valueRange : {3, 256}) {
        for (int pixels : {1, 2, 7, 800}) {
          const std::size_t bytes = static_cast<std::size_t>(pixels) * bpp;
          std::vector<std::uint8_t> filtered(bytes), prior(bytes), expected(bytes);
          for (std::size_t i = 0; i < bytes; ++i) {
            filtered[i] = static_cast<std::uint8_t>(random() % valueRange);
            prior[i] = static_cast<std::uint8_t>(random() % valueRange);
          }
          for (std::size_t i = 0; i < bytes; ++i) {
            expected[i] = Reconstructed(filter, expected, filtered, prior, i, bpp);
          }
          std::vector<std::uint8_t> row = filtered;
          ASSERT_TRUE(UnfilterScanline(filter, row.data(), prior.data(), bytes, bpp));
          ASSERT_EQ(row, expected) << "filter " << filter << ", " << bpp << " bytes per pixel, "
                                   << pixels << " pixels, values below " << valueRange;
        }
      }
    }
  }
}

TEST(PngUnfilter, AnUnknownFilterTypeIsRefused) {
  std::vector<std::uint8_t> row(6), prior(6);
  EXPECT_FALSE(UnfilterScanline(5, row.data(), prior.data(), row.size(), 3));
  EXPECT_FALSE(UnfilterScanline(255, row.data(), prior.data(), row.size(), 3));
}

}  // namespace
}  // namespace advrun
