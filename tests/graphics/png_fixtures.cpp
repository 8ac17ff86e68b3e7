#include "png_fixtures.h"

#include <png.h>
#include <zlib.h>

namespace advrun::testing {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> MakePng(int width, int height, int colorType, int bitDepth) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 4);
  }
  png_write_info(png, info);
  const int channels = png_get_channels(png, info);
  const int bytesPerSample = bitDepth == 16 ? 2 : 1;
  std::vector<std::uint8_t> row(static_cast<size_t>(width) * channels * bytesPerSample + 8);
  for (int y = 0; y < height; ++y) {
    size_t o = 0;
    for (int x = 0; x < width; ++x) {
      for (int i = 0; i < channels; ++i) {
        std::uint8_t sample = static_cast<std::uint8_t>((x * 16 + y * 4 + i * 64) & 0xFF);
        if (colorType == PNG_COLOR_TYPE_PALETTE) sample &= 3;
        for (int b = 0; b < bytesPerSample; ++b) row[o++] = sample;
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::uint8_t> MakePngHeaderOnly(std::uint32_t width, std::uint32_t height,
                                            int colorType, int bitDepth) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> chunk = {'I', 'H', 'D', 'R'};
  PutU32(chunk, width);
  PutU32(chunk, height);
  chunk.push_back(static_cast<std::uint8_t>(bitDepth));
  chunk.push_back(static_cast<std::uint8_t>(colorType));
  chunk.push_back(0);
  chunk.push_back(0);
  chunk.push_back(0);
  PutU32(out, 13);
  out.insert(out.end(), chunk.begin(), chunk.end());
  PutU32(out, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
  return out;
}

}  // namespace advrun::testing
