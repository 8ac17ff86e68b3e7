#pragma once
// A 32-bit canvas laid out as a bottom-up device-independent bitmap, with the game's minimal BMP
// writer and reader (the save screen keeps its thumbnails in this form). The file the writer makes
// is kept byte for byte: a 14-byte file header whose size field counts 54 header bytes, then the
// 40-byte info header plus 3 zero bytes, and the pixels at offset 57 (the offset field says so).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

class CDIB {
 public:
  static constexpr int kFileHeaderSize = 14;
  static constexpr int kInfoBlockSize = 43;  // 40-byte BITMAPINFOHEADER + 3 zero bytes
  static constexpr int kPixelOffset = kFileHeaderSize + kInfoBlockSize;  // 57
  // Largest side the reader accepts; far above any picture the game stores.
  static constexpr int kMaxSide = 8192;

  // Releases any previous canvas and makes a zeroed width x height one. False (canvas empty) for
  // sizes outside 1..kMaxSide.
  bool CreateCanvas(int width, int height);
  void Release();

  // The BMP file bytes of the canvas (empty when there is no canvas).
  std::vector<std::uint8_t> EncodeBMP() const;
  // Reads a BMP made by EncodeBMP. The canvas is replaced only when the file is sound: false (and
  // the canvas untouched) for a file shorter than its headers, dimensions that are not positive
  // or exceed kMaxSide, or pixel data that would reach past the end of the file.
  bool DecodeBMP(std::span<const std::uint8_t> bytes);

  // Game-folder files (backslash names as the game uses them). SaveBMP replaces the file
  // atomically and reports whether it was written; LoadBMP is DecodeBMP of the file's bytes.
  bool SaveBMP(std::string_view gameName) const;
  bool LoadBMP(std::string_view gameName);

  // The bits as a DIB holds them: rows bottom-up, each width x 4 bytes, B G R A per pixel.
  std::uint8_t* Bits() { return bits_.empty() ? nullptr : bits_.data(); }
  const std::uint8_t* Bits() const { return bits_.empty() ? nullptr : bits_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return 32; }
  int ByteSize() const { return static_cast<int>(bits_.size()); }
  bool IsValid() const { return !bits_.empty(); }

  // Pixel access by stored row (row 0 is the first row in the file, the bottom one for a viewer),
  // as 0xAARRGGBB values. The save screen's thumbnails put frame row k into stored row k, so that
  // the game (which copies stored rows in order into a texture) shows them upright; keeping that
  // keeps the thumbnail files byte-identical to the game's.
  std::uint8_t* StoredRow(int storedRow);
  std::uint32_t StoredPixel(int x, int storedRow) const;
  void SetStoredPixel(int x, int storedRow, std::uint32_t argb);

  // Pixel access in picture order (row 0 at the top as a viewer shows it), as 0xAARRGGBB values.
  std::uint32_t PixelAt(int x, int topDownY) const;
  void SetPixel(int x, int topDownY, std::uint32_t argb);
  // Copies a top-down ARGB picture of the canvas's size into it (for example a frame read-back
  // scaled to a thumbnail).
  void CopyFromTopDown(const std::uint32_t* argb, int strideInPixels);

 private:
  std::size_t Offset(int x, int topDownY) const;
  std::vector<std::uint8_t> bits_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace advrun
