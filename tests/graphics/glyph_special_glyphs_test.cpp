#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "graphics/special_glyphs.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

// A picture whose value at (x, y) is known everywhere: (x / 8 + y) mod 16.
std::vector<std::uint8_t> KnownValues() {
  std::vector<std::uint8_t> values(128 * 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) values[y * 128 + x] = static_cast<std::uint8_t>((x / 8 + y) % 16);
  }
  return values;
}

std::vector<std::uint8_t> KnownFile() {
  auto values = KnownValues();
  auto file =
      SpecialGlyphs::Encode(std::span<const std::uint8_t, 128 * 128>(values.data(), 128 * 128));
  return {file.begin(), file.end()};
}

TEST(SpecialGlyphsTest, BottomUpFileReadsTopDown) {
  SpecialGlyphs glyphs;
  ASSERT_TRUE(glyphs.LoadFromBytes(KnownFile()));
  auto values = KnownValues();
  for (int y = 0; y < 128; y += 5) {
    for (int x = 0; x < 128; x += 3) EXPECT_EQ(glyphs.Pixel(x, y), values[y * 128 + x]);
  }
  // Cell of 0x8746 (circled 7): index 6, cell row 1, cell column 2.
  EXPECT_EQ(glyphs.CellPixel(0x8746, 0, 0), glyphs.Pixel(64, 32));
  EXPECT_EQ(glyphs.CellPixel(0x8746, 31, 31), glyphs.Pixel(95, 63));
  EXPECT_EQ(glyphs.CellPixel(0x874F, 5, 9), glyphs.Pixel(96 + 5, 96 + 9));
  EXPECT_EQ(glyphs.CellPixel(0x8750, 0, 0), 0);  // not a special glyph
}

TEST(SpecialGlyphsTest, TopDownFileIsTakenAsItIs) {
  std::vector<std::uint8_t> file = KnownFile();
  // Store the rows top-down and say so with a negative height.
  std::vector<std::uint8_t> flipped = file;
  for (int row = 0; row < 128; ++row) {
    std::copy_n(file.begin() + 118 + (127 - row) * 64, 64, flipped.begin() + 118 + row * 64);
  }
  flipped[22] = 0x80;
  flipped[23] = flipped[24] = flipped[25] = 0xFF;  // -128
  SpecialGlyphs glyphs;
  ASSERT_TRUE(glyphs.LoadFromBytes(flipped));
  SpecialGlyphs reference;
  ASSERT_TRUE(reference.LoadFromBytes(file));
  for (int y = 0; y < 128; y += 7) {
    for (int x = 0; x < 128; x += 3) EXPECT_EQ(glyphs.Pixel(x, y), reference.Pixel(x, y));
  }
}

TEST(SpecialGlyphsTest, RefusedFilesKeepThePreviousBitmap) {
  SpecialGlyphs glyphs;
  ASSERT_TRUE(glyphs.LoadFromBytes(KnownFile()));
  int before = glyphs.Pixel(17, 3);
  std::vector<std::uint8_t> good = KnownFile();
  auto patched = [&](size_t at, std::uint8_t value) {
    auto file = good;
    file[at] = value;
    return file;
  };
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      std::vector<std::uint8_t>(good.begin(), good.end() - 1),
      patched(28, 8),    // 8-bit
      patched(18, 64),   // 64 wide
      patched(22, 200),  // 200 high
  };
  for (const auto& file : bad) {
    EXPECT_FALSE(glyphs.LoadFromBytes(file));
    EXPECT_TRUE(glyphs.IsLoaded());
    EXPECT_EQ(glyphs.Pixel(17, 3), before);
  }
  SpecialGlyphs empty;
  EXPECT_FALSE(empty.LoadFromBytes(patched(28, 8)));
  EXPECT_FALSE(empty.IsLoaded());
}

TEST(SpecialGlyphsTest, LoadsFromAPackage) {
  auto dir = std::filesystem::temp_directory_path() / "advrun_special_glyphs_test";
  std::filesystem::create_directories(dir);
  auto package = dir / "system.pkd";
  ASSERT_TRUE(WritePackage(package.string(), {{"TEXTBOX\\NUM.BMP", KnownFile()}}));
  CPackFile pack;
  ASSERT_TRUE(pack.Open(package.string()));
  SpecialGlyphs glyphs;
  EXPECT_TRUE(glyphs.LoadFromPackage(pack, "textbox\\num.bmp"));
  EXPECT_FALSE(glyphs.LoadFromPackage(pack, "textbox\\missing.bmp"));
  EXPECT_TRUE(glyphs.IsLoaded());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace advrun
