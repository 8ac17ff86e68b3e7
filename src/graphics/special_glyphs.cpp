#include "graphics/special_glyphs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/base/log.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

constexpr std::size_t kHeightOffset = 22;
constexpr std::size_t kBitCountOffset = 28;

// Little-endian fields of the file; false when the field does not lie wholly inside it.
bool Read16(std::span<const std::uint8_t> bytes, std::size_t at, std::uint16_t& value) {
  if (at > bytes.size() || bytes.size() - at < 2) return false;
  value = static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
  return true;
}

bool Read32(std::span<const std::uint8_t> bytes, std::size_t at, std::uint32_t& value) {
  if (at > bytes.size() || bytes.size() - at < 4) return false;
  value = static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
          static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
          static_cast<std::uint32_t>(bytes[at + 3]) << 24;
  return true;
}

void Put32(std::uint8_t* out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

void Refuse(const std::string& why) { LogLine(kLogError, "special glyphs: " + why); }

}  // namespace

// The game's rule: the bit count field must say 4; whatever the other header fields say,
// the 8192 bytes at offset 118 are the pixels, and the first height / 2 rows are swapped with rows
// 127, 126, ... Every read is checked against the file, and a header whose height would swap rows
// beyond the 128 held is refused rather than followed.
bool SpecialGlyphs::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  std::uint16_t bitCount = 0;
  std::uint32_t heightField = 0;
  if (!Read16(bytes, kBitCountOffset, bitCount) || !Read32(bytes, kHeightOffset, heightField)) {
    Refuse("file too short for a bitmap header (" + std::to_string(bytes.size()) + " bytes)");
    return false;
  }
  if (bitCount != 4) {
    Refuse("not a 4-bit bitmap (bit count " + std::to_string(bitCount) + ")");
    return false;
  }
  constexpr std::size_t kFileSize = kPixelOffset + kPixelBytes;
  if (bytes.size() < kFileSize) {
    Refuse("file too short (" + std::to_string(bytes.size()) + " bytes, the pixels end at " +
           std::to_string(kFileSize) + ")");
    return false;
  }
  // A negative height (rows stored top-down) swaps nothing; C++ division truncates towards 0,
  // which for the swap count gives what the floor gives: no swap.
  const auto height = static_cast<std::int32_t>(heightField);
  const std::int32_t swaps = height / 2;
  if (swaps > kSide) {
    Refuse("height " + std::to_string(height) + " reaches past the 128 rows of pixels");
    return false;
  }
  std::copy_n(bytes.begin() + kPixelOffset, kPixelBytes, rows_.begin());
  // For the expected 128-row bottom-up bitmap this turns the rows top-down.
  for (int row = 0; row < swaps; ++row) {
    std::swap_ranges(rows_.begin() + row * kRowBytes, rows_.begin() + (row + 1) * kRowBytes,
                     rows_.begin() + (kSide - 1 - row) * kRowBytes);
  }
  loaded_ = true;
  return true;
}

bool SpecialGlyphs::LoadFromPackage(const CPackFile& package, std::string_view entryName) {
  std::vector<std::uint8_t> bytes;
  if (!package.ReadEntry(entryName, bytes)) {
    LogLine(kLogError, "special glyphs: entry missing: " + std::string(entryName));
    return false;
  }
  return LoadFromBytes(bytes);
}

int SpecialGlyphs::Pixel(int x, int y) const {
  if (!loaded_ || x < 0 || y < 0 || x >= kSide || y >= kSide) return 0;
  std::uint8_t pair = rows_[static_cast<size_t>(y * kRowBytes + x / 2)];
  return (x % 2 == 0) ? pair >> 4 : pair & 0x0F;
}

int SpecialGlyphs::CellPixel(std::uint16_t code, int x, int y) const {
  if (!IsSpecialCode(code) || x < 0 || y < 0 || x >= kCellSide || y >= kCellSide) return 0;
  int index = code - kFirstCode;
  return Pixel((index % 4) * kCellSide + x, (index / 4) * kCellSide + y);
}

std::array<std::uint8_t, SpecialGlyphs::kPixelOffset + SpecialGlyphs::kPixelBytes>
SpecialGlyphs::Encode(std::span<const std::uint8_t, kSide * kSide> values) {
  std::array<std::uint8_t, kPixelOffset + kPixelBytes> file{};
  file[0] = 'B';
  file[1] = 'M';
  Put32(&file[2], static_cast<std::uint32_t>(file.size()));
  Put32(&file[10], kPixelOffset);
  Put32(&file[14], 40);
  Put32(&file[18], kSide);
  Put32(&file[22], kSide);
  file[26] = 1;  // planes
  file[28] = 4;  // bits per pixel
  Put32(&file[34], kPixelBytes);
  Put32(&file[46], 16);  // palette entries used
  for (int i = 0; i < 16; ++i) {
    auto grey = static_cast<std::uint8_t>(i * 17);
    std::uint8_t* entry = &file[54 + i * 4];
    entry[0] = entry[1] = entry[2] = grey;
  }
  for (int y = 0; y < kSide; ++y) {
    std::uint8_t* row = &file[kPixelOffset + (kSide - 1 - y) * kRowBytes];  // bottom-up
    for (int x = 0; x < kSide; x += 2) {
      int high = values[static_cast<size_t>(y * kSide + x)] & 0x0F;
      int low = values[static_cast<size_t>(y * kSide + x + 1)] & 0x0F;
      row[x / 2] = static_cast<std::uint8_t>(high << 4 | low);
    }
  }
  return file;
}

}  // namespace advrun
