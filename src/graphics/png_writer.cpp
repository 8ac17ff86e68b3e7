/*
 * Encodes pictures as PNG through libpng into a byte vector, and writes such bytes to a file. Both
 * public encoders build one row pointer per picture row and pass them to Encode, which runs the
 * libpng write sequence (IHDR, image, end) with output appended to a vector. EncodePngRgba points
 * the rows straight into the caller's buffer, while EncodePngArgb first repacks the words into a
 * byte buffer that must outlive the call to Encode. A failure at any step gives an empty vector,
 * which WritePngFile refuses.
 */
#include "graphics/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "platform/core/fs/game_files.h"

namespace advrun {
namespace {

// libpng write callback: each piece of encoded output is appended to the vector registered as the
// io pointer in Encode.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp) {}

std::vector<std::uint8_t> Encode(int width, int height, int colorType,
                                 const std::vector<png_bytep>& rows) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0) return out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  // libpng jumps back here on any write error; the partly written stream is dropped so callers
  // only see empty or complete output.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // Every entry of `rows` must point at width × channels bytes of 8-bit samples.
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgba(int width, int height, const std::uint8_t* rgba,
                                        int strideBytes) {
  if (!rgba || width <= 0 || height <= 0 || strideBytes < width * 4) return {};
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] =
        const_cast<png_bytep>(rgba + static_cast<size_t>(y) * static_cast<size_t>(strideBytes));
  }
  return Encode(width, height, PNG_COLOR_TYPE_RGBA, rows);
}

std::vector<std::uint8_t> EncodePngArgb(int width, int height, const std::uint32_t* argb,
                                        bool keepAlpha) {
  if (!argb || width <= 0 || height <= 0) return {};
  const int channels = keepAlpha ? 4 : 3;
  // Tightly packed: rows are width × channels bytes apart, unlike the caller's stride in
  // EncodePngRgba.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = pixels.data() + static_cast<size_t>(y) * width * channels;
    rows[static_cast<size_t>(y)] = row;
    for (int x = 0; x < width; ++x) {
      // Example: 0x80FF2010 becomes bytes FF 20 10, then 80 when alpha is kept.
      std::uint32_t p = argb[static_cast<size_t>(y) * width + x];
      row[x * channels + 0] = static_cast<std::uint8_t>(p >> 16);
      row[x * channels + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * channels + 2] = static_cast<std::uint8_t>(p);
      if (keepAlpha) row[x * channels + 3] = static_cast<std::uint8_t>(p >> 24);
    }
  }
  return Encode(width, height, keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, rows);
}

bool WritePngFile(const std::string& path, const std::vector<std::uint8_t>& pngBytes) {
  if (pngBytes.empty()) return false;
  return fs::WriteFileAtomic(path, pngBytes.data(), pngBytes.size());
}

}  // namespace advrun
