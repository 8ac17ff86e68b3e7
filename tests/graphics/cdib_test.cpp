/*
 * Checks CDIB's BMP encoding and decoding: the header layout the game writes, bottom-up row
 * storage and a round trip that keeps every byte. It also checks saving and case-insensitive
 * loading from the working folder, and that damaged files are refused without touching the canvas.
 * Small helpers read and patch little-endian 32-bit header fields.
 */
#include "graphics/cdib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace advrun {
namespace {

// Little-endian read. The top byte is cast before shifting so it is not shifted as a signed int.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

void Write32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

// Sets each pixel from its coordinates with the top bit set, so neighbouring pixels differ and a
// row or byte-order slip shows up. The modulo keeps the coordinate part below 0xFFFFFF.
CDIB PatternCanvas(int w, int h) {
  CDIB dib;
  EXPECT_TRUE(dib.CreateCanvas(w, h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) dib.SetPixel(x, y, 0x80000000u | (x * 7 + y * 131) % 0xFFFFFF);
  }
  return dib;
}

TEST(CdibTest, WritesTheGameLayoutAndReadsItBack) {
  CDIB dib = PatternCanvas(160, 120);
  std::vector<std::uint8_t> file = dib.EncodeBMP();
  // 57 header bytes precede the 76800 pixel bytes of a 160 by 120 picture at 4 bytes a pixel. The
  // size field at byte 2 still counts 54 header bytes, the offset at byte 10 points to 57, and
  // bytes 30 to 56 are zero.
  ASSERT_EQ(file.size(), 57u + 160 * 120 * 4);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Read32(file, 2), 160u * 120 * 4 + 54);  // counts 54 header bytes, as the game did
  EXPECT_EQ(Read32(file, 10), 57u);
  // The rest of the header is a 40-byte info header, then the width and a positive height (so rows
  // run bottom-up), one plane and 32 bits a pixel.
  EXPECT_EQ(Read32(file, 14), 40u);
  EXPECT_EQ(Read32(file, 18), 160u);
  EXPECT_EQ(Read32(file, 22), 120u);
  EXPECT_EQ(file[26] | file[27] << 8, 1);
  EXPECT_EQ(file[28] | file[29] << 8, 32);
  for (size_t i = 30; i < 57; ++i) EXPECT_EQ(file[i], 0) << i;
  // Rows are stored bottom-up: the first stored pixel is the bottom-left one.
  EXPECT_EQ(Read32(file, 57), dib.PixelAt(0, 119));
  EXPECT_EQ(dib.StoredPixel(0, 0), dib.PixelAt(0, 119));

  CDIB back;
  ASSERT_TRUE(back.DecodeBMP(file));
  ASSERT_EQ(back.Width(), 160);
  ASSERT_EQ(back.Height(), 120);
  EXPECT_EQ(std::memcmp(back.Bits(), dib.Bits(), dib.ByteSize()), 0);

  // Stored row 1 is the second row of the file.
  dib.SetStoredPixel(3, 1, 0x11223344);
  // Stored row 1 starts 160 pixels after the first stored pixel, so column 3 lies at byte 57 + 163
  // * 4 = 709.
  EXPECT_EQ(Read32(dib.EncodeBMP(), 57 + (160 + 3) * 4), 0x11223344u);
}

TEST(CdibTest, SavesAndLoadsGameFiles) {
  auto dir = std::filesystem::temp_directory_path() / "advrun_cdib_test";
  std::filesystem::remove_all(dir);
  // The test runs inside a fresh temporary folder with a SAVE subfolder, since SaveBMP is given a
  // backslashed path relative to the working folder.
  std::filesystem::create_directories(dir / "SAVE");
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  CDIB dib = PatternCanvas(16, 12);
  EXPECT_TRUE(dib.SaveBMP("SAVE\\1.bmp"));
  CDIB back;
  EXPECT_TRUE(back.LoadBMP("save\\1.BMP"));  // looked up without regard to case
  EXPECT_EQ(std::memcmp(back.Bits(), dib.Bits(), dib.ByteSize()), 0);
  // A file that was never written fails to load.
  EXPECT_FALSE(back.LoadBMP("SAVE\\2.bmp"));
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

TEST(CdibTest, RefusesFilesThatDoNotHoldTheirPicture) {
  const std::vector<std::uint8_t> good = PatternCanvas(8, 4).EncodeBMP();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back(
      {"headers cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)});
  cases.push_back({"pixels cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1)});
  auto patched = [&](size_t at, std::uint32_t value) {
    std::vector<std::uint8_t> file = good;
    Write32(file, at, value);
    return file;
  };
  // The patched fields are width at byte 18, height at byte 22 and pixel offset at byte 10. A
  // height of 5 on the 8 by 4 picture asks for one row more than the file holds.
  cases.push_back({"zero width", patched(18, 0)});
  cases.push_back({"negative height", patched(22, static_cast<std::uint32_t>(-4))});
  cases.push_back({"absurd width", patched(18, 0x7FFFFFFF)});
  cases.push_back({"larger than the file", patched(22, 5)});
  cases.push_back({"offset past the end", patched(10, 0xFFFFFFF0)});

  for (const auto& c : cases) {
    CDIB dib = PatternCanvas(3, 3);
    EXPECT_FALSE(dib.DecodeBMP(c.file)) << c.what;
    // A refused file leaves the canvas as it was.
    EXPECT_EQ(dib.Width(), 3) << c.what;
    EXPECT_EQ(dib.PixelAt(2, 2), PatternCanvas(3, 3).PixelAt(2, 2)) << c.what;
  }
}

}  // namespace
}  // namespace advrun
