#pragma once
// CPU-side pictures. CImage holds 32-bit pixels in the ARGB8888 layout (bytes B, G, R, A; rows
// top first, width x 4 bytes each), the layout textures are uploaded from; CImage16 holds 16-bit
// pixels (glyph cells, 16-bit greyscale pictures).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace advrun {

class CPackFile;

class CImage {
 public:
  // Frees the old content and makes a zeroed width x height picture. False when the size is not
  // positive, too large, or the memory cannot be had.
  bool Create(int w, int h);
  void Free();
  void Fill(std::uint32_t argb);
  std::uint32_t* GetPixels() { return reinterpret_cast<std::uint32_t*>(pixels.data()); }
  const std::uint32_t* GetPixels() const {
    return reinterpret_cast<const std::uint32_t*>(pixels.data());
  }
  std::uint32_t Pixel(int x, int y) const {
    return GetPixels()[static_cast<size_t>(y) * width + x];
  }

  // Copies the w x h rectangle at (sx, sy) of `source` to (x, y). Nothing is copied unless both
  // rectangles lie inside their pictures.
  void Blit(const CImage& source, int x, int y, int w, int h, int sx, int sy);

  // Decodes an 8-bit RGB or RGBA PNG: 0 on success, -1 when the entry or file is missing or the
  // picture is unsupported or damaged, -2 when memory for the decode runs out. On failure the
  // picture keeps its previous content.
  int LoadPngFromPackage(std::string_view name, const CPackFile& package);
  // The same for a loose file of the game folder (backslash name, looked up case-insensitively).
  int LoadPngFromFile(std::string_view name);
  // The same for PNG bytes in memory (`label` names them in log lines).
  int LoadPngFromMemory(const std::uint8_t* data, size_t size, std::string_view label);
  // LoadPngFromMemory without the log line: the reason of a failure goes to `error`.
  int DecodePngQuietly(const std::uint8_t* data, size_t size, std::string_view label,
                       std::string& error);

  int width = 0;
  int height = 0;
  int bitsPerPixel = 32;
  int byteSize = 0;
  std::string name;

 private:
  std::vector<std::uint8_t> pixels;  // byteSize + 1 spare byte
};

class CImage16 {
 public:
  bool Create(int w, int h);
  void Free();
  // Writes the 16-bit value into every pixel.
  void Fill(std::uint16_t value);
  std::uint16_t* GetPixels() { return reinterpret_cast<std::uint16_t*>(pixels.data()); }
  const std::uint16_t* GetPixels() const {
    return reinterpret_cast<const std::uint16_t*>(pixels.data());
  }

  // Accepts only 16-bit greyscale PNGs; each sample's two bytes are stored in file order (high
  // byte first). 0 on success, -1 otherwise (the picture keeps its previous content).
  int LoadPngFromPackage(std::string_view name, const CPackFile& package);
  int LoadPngFromMemory(const std::uint8_t* data, size_t size, std::string_view label);

  int width = 0;
  int height = 0;
  int bitsPerPixel = 16;
  int byteSize = 0;
  std::string name;

 private:
  std::vector<std::uint8_t> pixels;
};

}  // namespace advrun
