#pragma once
// The special-glyph bitmap: the circled numbers 1-16 (CP932 0x8740-0x874F) drawn by hand, which
// the text window and the glyph labels show instead of the font's glyphs. It holds 4 x 4 cells of
// 32 x 32 pixels; every pixel is a 4-bit coverage value (0 = empty, 15 = fully covered).
//
// File format (the game's "textbox\<name>" entry in system.pkd, loaded by "@font_load"): a
// Windows 4-bit bitmap, normally of 128 x 128 pixels.
//   offset  0   2  "BM"
//   offset 10   4  pixel data offset (118: 14-byte file header + 40-byte info header + 16 x 4
//                  palette bytes)
//   offset 14  40  BITMAPINFOHEADER: size 40, width 128, height 128 (rows bottom-up), planes 1,
//                  bit count 4 (at file offset 28), no compression
//   offset 54  64  16-entry palette (ignored: the 4-bit index is the coverage)
//   offset 118 8192 pixel rows of 64 bytes, two pixels per byte, high nibble first
// As the game reads it, only the bit count is tested: it must be 4. The 8192 bytes at
// offset 118 are taken as 128 rows whatever the width and the offset field say, and the first
// height / 2 rows (height = the 32-bit value at offset 22) are swapped with rows 127, 126, ...,
// which turns a 128-row bottom-up bitmap top-down and leaves a top-down one (negative height) as
// it is. Refused, with a log line, and keeping the bitmap loaded before: another bit count, a file
// shorter than 118 + 8192 bytes, and a height above 257, whose swaps would reach past the 128
// rows.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace advrun {

class CPackFile;

class SpecialGlyphs {
 public:
  static constexpr int kSide = 128;
  static constexpr int kRowBytes = kSide / 2;
  static constexpr int kCellSide = 32;
  static constexpr int kPixelOffset = 118;
  static constexpr int kPixelBytes = kRowBytes * kSide;  // 8192
  static constexpr std::uint16_t kFirstCode = 0x8740;    // circled 1
  static constexpr std::uint16_t kLastCode = 0x874F;     // circled 16

  // Parses the file bytes; false (previous bitmap kept, a log line written) for a file refused
  // by the rule above.
  bool LoadFromBytes(std::span<const std::uint8_t> bytes);
  // Reads the entry `entryName` (for example "textbox\circled_numbers.bmp") of a package; false
  // when it is missing or refused.
  bool LoadFromPackage(const CPackFile& package, std::string_view entryName);
  void Clear() { loaded_ = false; }
  bool IsLoaded() const { return loaded_; }

  static bool IsSpecialCode(std::uint16_t code) { return code >= kFirstCode && code <= kLastCode; }
  // The 4-bit value of pixel (x, y) of the cell for `code` (top-down; 0 when not loaded).
  int CellPixel(std::uint16_t code, int x, int y) const;
  // The 4-bit value at (x, y) of the whole 128 x 128 bitmap, top row first.
  int Pixel(int x, int y) const;

  // The file bytes for a 128 x 128 picture of 4-bit values (row-major, top row first),
  // written bottom-up with a grey palette: used by the demo generator and the tests.
  static std::array<std::uint8_t, kPixelOffset + kPixelBytes> Encode(
      std::span<const std::uint8_t, kSide * kSide> values);

 private:
  std::array<std::uint8_t, kPixelBytes> rows_{};  // top row first
  bool loaded_ = false;
};

}  // namespace advrun
