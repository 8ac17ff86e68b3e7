/*
 * Builds small PNG files in memory for tests, through libpng or by hand, and lets tests cut a file
 * into chunks and join them again. MakePng writes a whole picture through libpng into a byte
 * vector, with pixel samples from a fixed pattern or a seeded hash. MakePngHeaderOnly assembles
 * only a signature and an IHDR chunk. SplitPngChunks and JoinPngChunks are inverses for
 * well-formed input, so a test can split a file, edit a chunk's type or data, and rejoin it with
 * fresh CRCs.
 */
#include "png_fixtures.h"

#include <png.h>
#include <zlib.h>

namespace advrun::testing {
namespace {

// libpng write callback; the io pointer is the output vector registered in MakePng, so every
// encoded byte is appended to it in order.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}

// Writes `v` big-endian, as PNG lengths, sizes and CRCs are stored.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> MakePng(int width, int height, int colorType, int bitDepth) {
  return MakePng(width, height, colorType, bitDepth, PngOptions{});
}

std::vector<std::uint8_t> MakePng(int width, int height, int colorType, int bitDepth,
                                  const PngOptions& options) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Any libpng error jumps back here; the structures are freed and an empty vector is returned in
  // place of a partial file.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, NoFlush);
  // Adam7 is chosen here, and the image is written in one call below so that libpng does the
  // interlacing passes.
  const int interlace = options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE;
  png_set_IHDR(png, info, width, height, bitDepth, colorType, interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 4);
  }
  if (options.transparencyChunk) {
    png_byte paletteAlpha[2] = {0, 128};
    png_color_16 colour{};
    colour.red = colour.green = colour.blue = colour.gray = 4;
    // Palette pictures get alpha for entries 0 and 1 (0 and 128); other types get no alpha entries
    // and the single transparent colour 4 in every component.
    png_set_tRNS(png, info, paletteAlpha, colorType == PNG_COLOR_TYPE_PALETTE ? 2 : 0, &colour);
  }
  if (options.textChunk) {
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<png_charp>("Comment");
    text.text = const_cast<png_charp>("made by a test");
    png_set_text(png, info, &text, 1);
  }
  png_write_info(png, info);
  const int channels = png_get_channels(png, info);
  const int bytesPerSample = bitDepth == 16 ? 2 : 1;
  // Each row has 8 spare bytes beyond its samples; they stay zero.
  const size_t rowBytes = static_cast<size_t>(width) * channels * bytesPerSample + 8;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<size_t>(height));
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] = pixels.data() + rowBytes * static_cast<size_t>(y);
    size_t o = 0;
    for (int x = 0; x < width; ++x) {
      for (int i = 0; i < channels; ++i) {
        // Plain pattern, for example x 1, y 2, sample 1 gives 16 + 8 + 64 = 88; only the low byte
        // is kept below.
        std::uint32_t value = static_cast<std::uint32_t>(x * 16 + y * 4 + i * 64);
        if (options.variedSamples) {
          // The coordinates, sample index and seed are mixed, then shifted and multiplied, so
          // neighbouring samples differ; different seeds give different pictures.
          value = static_cast<std::uint32_t>(x * 73856093) ^ static_cast<std::uint32_t>(y * 19349663) ^
                  static_cast<std::uint32_t>((i + 1) * 83492791) ^ options.seed * 2654435761u;
          value ^= value >> 13;
          value *= 0x5bd1e995u;
          value ^= value >> 15;
        }
        std::uint8_t sample = static_cast<std::uint8_t>(value & 0xFF);
        // Keeps palette indices within the four palette entries set above.
        if (colorType == PNG_COLOR_TYPE_PALETTE) sample &= 3;
        // A 16-bit sample repeats the same byte twice.
        for (int b = 0; b < bytesPerSample; ++b) rows[static_cast<size_t>(y)][o++] = sample;
      }
    }
  }
  // Whole-image writing so that libpng interlaces when asked.
  png_write_image(png, rows.data());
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
  // The IHDR data is 13 bytes: width 4, height 4, then depth, colour type, compression, filter and
  // interlace, one byte each.
  PutU32(out, 13);
  out.insert(out.end(), chunk.begin(), chunk.end());
  // The CRC covers the type and the data, not the length.
  PutU32(out, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
  return out;
}

std::vector<PngChunk> SplitPngChunks(const std::vector<std::uint8_t>& png) {
  std::vector<PngChunk> chunks;
  // Skips the 8-byte signature without checking it.
  size_t offset = 8;
  // A chunk takes at least 12 bytes: length, type and CRC, 4 each.
  while (png.size() >= offset + 12) {
    const size_t length = static_cast<size_t>(png[offset]) << 24 | png[offset + 1] << 16 |
                          png[offset + 2] << 8 | png[offset + 3];
    // A chunk cut short ends the split; the CRC is neither checked nor kept.
    if (png.size() < offset + 12 + length) break;
    PngChunk chunk;
    chunk.type.assign(png.begin() + static_cast<std::ptrdiff_t>(offset + 4),
                      png.begin() + static_cast<std::ptrdiff_t>(offset + 8));
    chunk.data.assign(png.begin() + static_cast<std::ptrdiff_t>(offset + 8),
                      png.begin() + static_cast<std::ptrdiff_t>(offset + 8 + length));
    chunks.push_back(std::move(chunk));
    // For example an IHDR of length 13 moves the offset on by 25.
    offset += 12 + length;
  }
  return chunks;
}

std::vector<std::uint8_t> JoinPngChunks(const std::vector<PngChunk>& chunks) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const PngChunk& chunk : chunks) {
    PutU32(out, static_cast<std::uint32_t>(chunk.data.size()));
    // Type and data are joined so the CRC is taken over both, as PNG requires.
    std::vector<std::uint8_t> typed(chunk.type.begin(), chunk.type.end());
    typed.insert(typed.end(), chunk.data.begin(), chunk.data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
  }
  return out;
}

}  // namespace advrun::testing
