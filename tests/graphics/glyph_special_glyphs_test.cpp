#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/base/log.h"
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

// A 4-bit file whose 8192 pixel bytes hold row k (in file order) filled with the value k mod 16
// in the high nibbles and k / 16 in the low ones, so every row tells where it came from.
std::vector<std::uint8_t> RowMarkedFile() {
  std::vector<std::uint8_t> file = KnownFile();
  for (int k = 0; k < 128; ++k) {
    std::fill_n(file.begin() + 118 + k * 64, 64, static_cast<std::uint8_t>((k % 16) << 4 | k / 16));
  }
  return file;
}

// The file row that loaded row y came from, read back from its marks.
int SourceRow(const SpecialGlyphs& glyphs, int y) {
  return glyphs.Pixel(0, y) + 16 * glyphs.Pixel(1, y);
}

void Put32(std::vector<std::uint8_t>& file, size_t at, std::int32_t value) {
  for (int k = 0; k < 4; ++k) file[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// The game tests only the bit count: any other width and height of a 4-bit bitmap is taken, the
// 8192 bytes at offset 118 are the pixels, and the first height / 2 rows are swapped with rows
// 127, 126, ... in turn.
TEST(SpecialGlyphsTest, AnyFourBitBitmapIsTakenAsTheGameTakesIt) {
  struct Case {
    const char* name;
    std::int32_t width;
    std::int32_t height;
    std::vector<std::pair<int, int>> rows;  // {loaded row, file row it came from}
  } cases[] = {
      {"128 x 128 bottom-up", 128, 128, {{0, 127}, {1, 126}, {63, 64}, {64, 63}, {127, 0}}},
      {"128 x -128 top-down", 128, -128, {{0, 0}, {64, 64}, {127, 127}}},
      {"64 wide", 64, 128, {{0, 127}, {127, 0}}},
      {"256 x 64", 256, 64, {{0, 127}, {31, 96}, {32, 32}, {95, 95}, {96, 31}, {127, 0}}},
      {"odd height 5: two swaps", 128, 5, {{0, 127}, {1, 126}, {2, 2}, {126, 1}, {127, 0}}},
      {"height 1: no swap", 128, 1, {{0, 0}, {127, 127}}},
      {"height 200: rows 28-99 swapped twice",
       128,
       200,
       {{0, 127}, {27, 100}, {28, 28}, {63, 63}, {64, 64}, {99, 99}, {100, 27}, {127, 0}}},
      {"height 257: every row swapped twice", 128, 257, {{0, 0}, {63, 63}, {127, 127}}},
      {"width 0", 0, 128, {{0, 127}, {127, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> file = RowMarkedFile();
    Put32(file, 18, c.width);
    Put32(file, 22, c.height);
    SpecialGlyphs glyphs;
    ASSERT_TRUE(glyphs.LoadFromBytes(file)) << c.name;
    for (const auto& [loaded, source] : c.rows) {
      EXPECT_EQ(SourceRow(glyphs, loaded), source) << c.name << ", row " << loaded;
    }
  }
  // The pixel offset field is not followed either: the pixels are at 118.
  std::vector<std::uint8_t> file = RowMarkedFile();
  Put32(file, 10, 1 << 30);
  SpecialGlyphs glyphs;
  ASSERT_TRUE(glyphs.LoadFromBytes(file));
  EXPECT_EQ(SourceRow(glyphs, 0), 127);
  // A longer file (a wider picture) gives its first 8192 pixel bytes.
  file = RowMarkedFile();
  file.resize(118 + 2 * 8192, 0xFF);
  ASSERT_TRUE(glyphs.LoadFromBytes(file));
  EXPECT_EQ(SourceRow(glyphs, 127), 0);
}

TEST(SpecialGlyphsTest, RefusedFilesAreLoggedAndKeepThePreviousBitmap) {
  SpecialGlyphs glyphs;
  ASSERT_TRUE(glyphs.LoadFromBytes(KnownFile()));
  const int before = glyphs.Pixel(17, 3);
  const std::vector<std::uint8_t> good = KnownFile();
  auto patched = [&](size_t at, std::int32_t value) {
    auto file = good;
    Put32(file, at, value);
    return file;
  };
  auto cut = [&](size_t size) {
    return std::vector<std::uint8_t>(good.begin(), good.begin() + size);
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* logged;  // the start of the log line
  } cases[] = {
      {"empty", {}, "special glyphs: file too short for a bitmap header"},
      {"cut in the bit count", cut(29), "special glyphs: file too short for a bitmap header"},
      {"header only", cut(30), "special glyphs: file too short ("},
      {"one pixel byte short", cut(118 + 8191), "special glyphs: file too short ("},
      {"8-bit", patched(28, 8), "special glyphs: not a 4-bit bitmap (bit count 8)"},
      {"1-bit", patched(28, 1), "special glyphs: not a 4-bit bitmap (bit count 1)"},
      // The bit count is 16 bits wide: a set high byte makes another bit count.
      {"bit count 0x0104", patched(28, 0x0104),
       "special glyphs: not a 4-bit bitmap (bit count 260)"},
      {"height 258", patched(22, 258), "special glyphs: height 258 reaches past"},
      {"height 2^31 - 1", patched(22, 0x7FFFFFFF), "special glyphs: height 2147483647 reaches"},
  };
  for (const Case& c : cases) {
    const std::size_t logBefore = AppLog().Lines().size();
    EXPECT_FALSE(glyphs.LoadFromBytes(c.file)) << c.name;
    EXPECT_TRUE(glyphs.IsLoaded()) << c.name;
    EXPECT_EQ(glyphs.Pixel(17, 3), before) << c.name;
    const auto lines = AppLog().Lines();
    ASSERT_EQ(lines.size(), logBefore + 1) << c.name;
    EXPECT_NE(lines.back().find(c.logged), std::string::npos) << c.name << ": " << lines.back();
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
