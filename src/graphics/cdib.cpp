/*
 * Holds a 32-bit picture as bottom-up rows of B G R A bytes and moves it to and from a minimal BMP
 * file. CreateCanvas sizes and zeroes the buffer. DecodeBMP checks a file's headers and then
 * copies its pixels in through CreateCanvas. EncodeBMP writes the fixed headers and then the
 * buffer as it stands. Pixel accessors either address stored rows directly or flip a top-down row
 * index through Offset, so both views share the same bytes.
 */
#include "graphics/cdib.h"

#include <cstring>

#include "app/base/log.h"
#include "platform/core/fs/game_files.h"

namespace advrun {
namespace {

// Little-endian, as every BMP field is; the caller keeps at + 1 inside the vector.
void Put16(std::vector<std::uint8_t>& out, size_t at, std::uint16_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<std::uint8_t>(value >> (8 * k));
}

// Little-endian read; DecodeBMP reads no field past offset 25 and has already checked the span
// holds at least 54 bytes.
std::uint32_t Get32(std::span<const std::uint8_t> bytes, size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

constexpr size_t kInfoHeaderSize = 40;

}  // namespace

// Any old canvas is dropped first, so a rejected size leaves the object empty, not unchanged.
bool CDIB::CreateCanvas(int width, int height) {
  Release();
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    LogLine(kLogError, "ADV_SYSTEM: (CDIB::CreateCanvas) : CreateDIBSection Failed");
    return false;
  }
  bits_.assign(static_cast<size_t>(width) * height * 4, 0);
  width_ = width;
  height_ = height;
  return true;
}

// shrink_to_fit asks the vector to give its memory back, not just to forget the pixels.
void CDIB::Release() {
  bits_.clear();
  bits_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
}

std::vector<std::uint8_t> CDIB::EncodeBMP() const {
  if (!IsValid()) return {};
  std::vector<std::uint8_t> file(kPixelOffset + bits_.size(), 0);
  file[0] = 'B';
  file[1] = 'M';
  // The size field leaves out the 3 padding bytes of the info block; readers go by the offset.
  Put32(file, 2, static_cast<std::uint32_t>(bits_.size() + 54));
  // Fields are written at fixed offsets into the zeroed vector, so the fields left unwritten
  // (compression, image size, resolution, palette counts) stay 0. The positive height marks the
  // rows as bottom-up, which matches how bits_ holds them, so the buffer is copied without
  // flipping.
  Put32(file, 10, kPixelOffset);
  Put32(file, 14, kInfoHeaderSize);
  Put32(file, 18, static_cast<std::uint32_t>(width_));
  Put32(file, 22, static_cast<std::uint32_t>(height_));
  Put16(file, 26, 1);   // planes
  Put16(file, 28, 32);  // bits per pixel; compression and the rest stay 0
  std::memcpy(file.data() + kPixelOffset, bits_.data(), bits_.size());
  return file;
}

bool CDIB::DecodeBMP(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) {
    LogLine(kLogError, "CDIB::LoadBMP : file too short for its headers");
    return false;
  }
  // Width and height are read as signed values, so a stored value above 0x7FFFFFFF (or a negative,
  // top-down height) becomes non-positive and is refused below.
  std::uint32_t pixelOffset = Get32(bytes, 10);
  auto width = static_cast<std::int32_t>(Get32(bytes, 18));
  auto height = static_cast<std::int32_t>(Get32(bytes, 22));
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    LogLine(kLogError, "CDIB::LoadBMP : impossible picture size " + std::to_string(width) + "x" +
                           std::to_string(height));
    return false;
  }
  // Computed in 64 bits so the product cannot wrap before the comparison. For example, a 100 x 50
  // file from EncodeBMP is 57 + 20000 bytes, and 20057 - 57 leaves exactly the 20000 it needs.
  std::uint64_t pixelBytes =
      static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
  // pixelOffset is tested first so that bytes.size() - pixelOffset cannot wrap below zero.
  if (pixelOffset > bytes.size() || pixelBytes > bytes.size() - pixelOffset) {
    LogLine(kLogError, "CDIB::LoadBMP : picture size " + std::to_string(width) + "x" +
                           std::to_string(height) + " does not match the file");
    return false;
  }
  // Every check has passed by now, so CreateCanvas accepts the size; the canvas changes only from
  // this point.
  if (!CreateCanvas(width, height)) return false;
  std::memcpy(bits_.data(), bytes.data() + pixelOffset, bits_.size());
  return true;
}

bool CDIB::SaveBMP(std::string_view gameName) const {
  if (!IsValid()) return false;
  auto path = fs::GameFilePathForWrite(gameName);
  if (!path) return false;
  std::vector<std::uint8_t> file = EncodeBMP();
  return fs::WriteFileAtomic(*path, file.data(), file.size());
}

bool CDIB::LoadBMP(std::string_view gameName) {
  auto path = fs::ResolveGameFile(gameName);
  if (!path) return false;
  auto bytes = fs::ReadWholeFile(*path);
  // An empty or unreadable file fails here quietly, without DecodeBMP's log line.
  if (!bytes || bytes->empty()) return false;
  return DecodeBMP(*bytes);
}

// Top-down row y lives in stored row height - 1 - y. With width 3 and height 4, pixel (2, 0) is at
// ((4 - 1 - 0) * 3 + 2) * 4 = 44, the start of the last pixel in the buffer.
std::size_t CDIB::Offset(int x, int topDownY) const {
  return (static_cast<size_t>(height_ - 1 - topDownY) * width_ + x) * 4;
}

std::uint8_t* CDIB::StoredRow(int storedRow) {
  if (storedRow < 0 || storedRow >= height_) return nullptr;
  return bits_.data() + static_cast<size_t>(storedRow) * width_ * 4;
}

// Turns the stored row into a top-down one that Offset turns back, so stored row r addresses
// stored row r.
std::uint32_t CDIB::StoredPixel(int x, int storedRow) const {
  return PixelAt(x, height_ - 1 - storedRow);
}

void CDIB::SetStoredPixel(int x, int storedRow, std::uint32_t argb) {
  SetPixel(x, height_ - 1 - storedRow, argb);
}

// Out-of-range coordinates read as 0. Byte 0 is blue, so it becomes the low byte of 0xAARRGGBB.
std::uint32_t CDIB::PixelAt(int x, int topDownY) const {
  if (x < 0 || topDownY < 0 || x >= width_ || topDownY >= height_) return 0;
  const std::uint8_t* p = bits_.data() + Offset(x, topDownY);
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void CDIB::SetPixel(int x, int topDownY, std::uint32_t argb) {
  if (x < 0 || topDownY < 0 || x >= width_ || topDownY >= height_) return;
  std::uint8_t* p = bits_.data() + Offset(x, topDownY);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(argb >> (8 * k));
}

// Source row y lands in stored row height - 1 - y, so the file shows the picture upright. The
// source must hold height_ rows of at least width_ pixels each, strideInPixels apart. On an empty
// canvas the loop does not run.
void CDIB::CopyFromTopDown(const std::uint32_t* argb, int strideInPixels) {
  if (!argb) return;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* row = argb + static_cast<ptrdiff_t>(y) * strideInPixels;
    std::uint8_t* dest = bits_.data() + Offset(0, y);
    for (int x = 0; x < width_; ++x) {
      for (int k = 0; k < 4; ++k) dest[x * 4 + k] = static_cast<std::uint8_t>(row[x] >> (8 * k));
    }
  }
}

}  // namespace advrun
