/*
 * Tests CImage and CImage16 loading PNGs from memory, a package and loose files, and CImage::Blit.
 * Load wraps LoadPngFromMemory with a fixed name. The tests check the packed pixel layout, that
 * any refused file leaves the earlier picture as it was, that CImage16 takes only 16-bit grey, how
 * package and folder names are matched, and that Blit refuses any rectangle not wholly inside both
 * pictures.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "graphics/image.h"
#include "png_fixtures.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

using testing::MakePng;
using testing::MakePngHeaderOnly;

int Load(CImage& image, const std::vector<std::uint8_t>& bytes) {
  return image.LoadPngFromMemory(bytes.data(), bytes.size(), "test.png");
}

TEST(ImagePng, RgbGetsOpaqueAlphaAndRgbaKeepsItInBgraOrder) {
  CImage image;
  ASSERT_EQ(Load(image, MakePng(5, 3, PNG_COLOR_TYPE_RGB, 8)), 0);
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(image.byteSize, 5 * 3 * 4);
  // Pixel (2, 1): R = 36, G = 100, B = 164.
  EXPECT_EQ(image.Pixel(2, 1), 0xFF2464A4u);
  ASSERT_EQ(Load(image, MakePng(4, 4, PNG_COLOR_TYPE_RGBA, 8)), 0);
  // Pixel (3, 2): R = 56, G = 120, B = 184, A = 248.
  EXPECT_EQ(image.Pixel(3, 2), 0xF83878B8u);
}

TEST(ImagePng, UnsupportedAndDamagedPicturesAreRefusedAndKeepThePreviousPicture) {
  std::vector<std::uint8_t> good = MakePng(8, 8, PNG_COLOR_TYPE_RGBA, 8);
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  // A text chunk declaring 2 GB in a file of a few dozen bytes: refused without libpng first
  // allocating the 2 GB (the fuzz targets run under a memory limit that catches that).
  std::vector<std::uint8_t> hugeText = MakePngHeaderOnly(8, 8, PNG_COLOR_TYPE_RGBA, 8);
  // The first four bytes are the big-endian chunk length 0x7E00000C, then the type tEXt, and only
  // three data bytes follow.
  hugeText.insert(hugeText.end(), {0x7E, 0, 0, 0x0C, 't', 'E', 'X', 't', 'a', 0, 'b'});
  std::vector<std::uint8_t> corrupt = good;
  corrupt[corrupt.size() / 2] ^= 0xFF;  // damages the compressed data (its CRC no longer fits)
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"not a PNG", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"truncated", truncated},
      {"corrupt", corrupt},
      {"16-bit RGB", MakePng(4, 4, PNG_COLOR_TYPE_RGB, 16)},
      {"palette", MakePng(4, 4, PNG_COLOR_TYPE_PALETTE, 8)},
      {"greyscale", MakePng(4, 4, PNG_COLOR_TYPE_GRAY, 8)},
      {"huge declared size", MakePngHeaderOnly(1000000, 1000000, PNG_COLOR_TYPE_RGBA, 8)},
      {"size past the limit", MakePngHeaderOnly(8193, 8, PNG_COLOR_TYPE_RGB, 8)},
      {"header only", MakePngHeaderOnly(16, 16, PNG_COLOR_TYPE_RGB, 8)},
      {"chunk longer than the file", hugeText},
  };
  for (const Case& c : cases) {
    CImage image;
    // Each case starts from a filled 2 x 2 picture, so a refusal shows as an unchanged width and
    // pixel.
    ASSERT_TRUE(image.Create(2, 2));
    image.Fill(0x12345678);
    EXPECT_EQ(Load(image, c.bytes), -1) << c.what;
    EXPECT_EQ(image.width, 2) << c.what;
    EXPECT_EQ(image.Pixel(1, 1), 0x12345678u) << c.what;
  }
}

TEST(ImagePng, Image16TakesOnly16BitGreyInFileByteOrder) {
  CImage16 image;
  std::vector<std::uint8_t> grey = MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 16);
  ASSERT_EQ(image.LoadPngFromMemory(grey.data(), grey.size(), "g"), 0);
  EXPECT_EQ(image.byteSize, 3 * 2 * 2);
  // Pixel (1, 1): both sample bytes are 20.
  EXPECT_EQ(image.GetPixels()[4], 0x1414);
  std::vector<std::uint8_t> rgb = MakePng(3, 2, PNG_COLOR_TYPE_RGB, 8);
  EXPECT_EQ(image.LoadPngFromMemory(rgb.data(), rgb.size(), "rgb"), -1);
  std::vector<std::uint8_t> grey8 = MakePng(3, 2, PNG_COLOR_TYPE_GRAY, 8);
  EXPECT_EQ(image.LoadPngFromMemory(grey8.data(), grey8.size(), "g8"), -1);
  // The width is still 3 after both refusals, so the grey picture was kept.
  EXPECT_EQ(image.width, 3);
}

TEST(ImagePng, LoadsFromPackageAndGameFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "advrun_image_png_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Sys");
  const std::vector<std::uint8_t> png = MakePng(6, 4, PNG_COLOR_TYPE_RGB, 8);
  ASSERT_TRUE(WritePackage((dir / "system.pkd").string(), {{"SYSTEM\\pic.png", png}}));
  CPackFile package;
  ASSERT_TRUE(package.Open((dir / "system.pkd").string()));
  CImage image;
  // The stored name is "SYSTEM\\pic.png", so package lookup ignores case.
  EXPECT_EQ(image.LoadPngFromPackage("SYSTEM\\PIC.PNG", package), 0);
  EXPECT_EQ(image.width, 6);
  EXPECT_EQ(image.LoadPngFromPackage("SYSTEM\\missing.png", package), -1);

  std::ofstream((dir / "Sys" / "Loose.PNG"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const auto previous = std::filesystem::current_path();
  // LoadPngFromFile resolves relative paths from the current directory; it is restored at the end,
  // since the checks in between do not abort.
  std::filesystem::current_path(dir);
  CImage loose;
  // This finds Sys/Loose.PNG, so backslashes become folder separators and case is ignored.
  EXPECT_EQ(loose.LoadPngFromFile("sys\\loose.png"), 0);
  EXPECT_EQ(loose.height, 4);
  // A path climbing out of the game folder is refused.
  EXPECT_EQ(loose.LoadPngFromFile("..\\outside.png"), -1);
  EXPECT_EQ(loose.LoadPngFromFile("absent.png"), -1);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

TEST(Image, BlitCopiesOnlyRectanglesInsideBothPictures) {
  CImage source, target;
  ASSERT_TRUE(source.Create(4, 4));
  for (int i = 0; i < 16; ++i) source.GetPixels()[i] = 0xFF000000u + static_cast<std::uint32_t>(i);
  ASSERT_TRUE(target.Create(8, 8));
  // This copies the 2 x 2 block at source (1, 1) to target (2, 3): source (1, 1) is index 5, and
  // target (3, 4) takes source (2, 2), index 10 = 0xA.
  target.Blit(source, 2, 3, 2, 2, 1, 1);
  EXPECT_EQ(target.Pixel(2, 3), 0xFF000005u);
  EXPECT_EQ(target.Pixel(3, 4), 0xFF00000Au);
  EXPECT_EQ(target.Pixel(1, 3), 0u);
  struct Case {
    int x, y, w, h, sx, sy;
  } refused[] = {
      {0, 7, 2, 2, 0, 0},   // reaches past the bottom of the target
      {7, 0, 2, 2, 0, 0},   // past the right edge
      {-1, 0, 2, 2, 0, 0},  // before the left edge
      {0, 0, 2, 2, 3, 0},   // source rectangle past the source's right edge
      {0, 0, 2, 2, 0, -1},  // source rectangle above the source
  };
  for (const Case& c : refused) {
    CImage fresh;
    ASSERT_TRUE(fresh.Create(8, 8));
    fresh.Blit(source, c.x, c.y, c.w, c.h, c.sx, c.sy);
    // All 64 pixels stay zero, so a refused rectangle is not clipped and partly copied.
    for (int i = 0; i < 64; ++i) ASSERT_EQ(fresh.GetPixels()[i], 0u) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace advrun
