// bench_picture: what loading a background costs the game (read the package entry, decode it
// straight into the screen's tile pages) against a bare libpng decode of the same bytes to RGBA,
// and against the loader's former path. The texture upload is part of none of them: the game times
// it apart (VRAM).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "ratio_reporter.h"
#include "scene/layers/scene_layers.h"
#include "scene/loading/png_tile_decode.h"
#include "storage/pack_file.h"
#include "storage/pack_writer.h"

namespace advrun {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::uint8_t Clamp(double v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// A background as a game draws one: a sky gradient, a sun with a soft edge, two ranges of hills
// shaded top to bottom, a house with windows, and the gradients dithered by one level as painting
// tools do.
std::vector<std::uint8_t> BackgroundRgb() {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
  std::uint32_t seed = 2024;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double t = static_cast<double>(y) / kHeight;
      double r = 70 + 120 * t, g = 120 + 90 * t, b = 230 - 40 * t;
      const double sun = std::hypot(x - 610.0, y - 140.0);
      if (sun < 70) {
        r = 255, g = 236, b = 170;
      } else if (sun < 110) {
        const double glow = (110 - sun) / 40;
        r += (255 - r) * glow * 0.6, g += (236 - g) * glow * 0.6, b += (170 - b) * glow * 0.6;
      }
      const double farHill = 330 + 40 * std::sin(x / 90.0) + 15 * std::sin(x / 23.0);
      if (y > farHill) {
        const double d = (y - farHill) / 200;
        r = 90 - 30 * d, g = 140 - 40 * d, b = 120 - 20 * d;
      }
      const double nearHill = 430 + 30 * std::sin(x / 140.0 + 1.3);
      if (y > nearHill) {
        const double d = (y - nearHill) / 170;
        r = 70 + 50 * d, g = 150 - 30 * d, b = 60;
      }
      if (x >= 150 && x < 330 && y >= 300 && y < 470) {  // house front and its windows
        r = 210, g = 190, b = 160;
        const bool window = (x - 170) % 50 < 30 && (y - 330) % 60 < 35 && x >= 170 && y >= 330;
        if (window) r = 90, g = 110 + (y - 330) % 60, b = 150;
      }
      if (y >= 240 && y < 300 && x >= 140 + (300 - y) && x < 340 - (300 - y)) {  // roof
        r = 150, g = 60, b = 50;
      }
      seed = seed * 1103515245u + 12345u;
      const double dither = static_cast<double>(seed >> 31);
      std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3];
      p[0] = Clamp(r + dither);
      p[1] = Clamp(g + dither);
      p[2] = Clamp(b + dither);
    }
  }
  return rgb;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// RGB, libpng's default filters and zlib level 6: how image editors save.
std::vector<std::uint8_t> EncodeRgb(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  for (int y = 0; y < kHeight; ++y) {
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * kWidth * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct PackagedBackground {
  std::filesystem::path path;
  CPackFile package;
  std::vector<std::uint8_t> png;
  PackagedBackground() {
    png = EncodeRgb(BackgroundRgb());
    path = std::filesystem::temp_directory_path() / "advrun_bench_picture_bg.pkd";
    WritePackage(path.string(), {{"BG\\bench.png", png}, {"BG\\other.png", png}});
    package.Open(path.string());
  }
  ~PackagedBackground() { std::filesystem::remove(path); }
};

PackagedBackground& Background() {
  static PackagedBackground background;
  return background;
}

// What SubBGLoadFromPNG does before the upload: read the entry, decode it into the tile pages.
void DecodeAndTileFromPackage(benchmark::State& state) {
  const CPackFile& package = Background().package;
  TilePages pages;
  std::vector<std::uint8_t> bytes;
  for (auto _ : state) {
    if (!package.ReadEntry("BG\\bench.png", bytes) ||
        DecodePngIntoTilePages(bytes.data(), bytes.size(), "BG\\bench.png", kBackgroundColumns,
                               kLayerRows, pages) != 0) {
      state.SkipWithError("decode failed");
      return;
    }
    benchmark::DoNotOptimize(pages.data());
  }
  state.counters["png_bytes"] = static_cast<double>(Background().png.size());
}
BENCHMARK(DecodeAndTileFromPackage)->Unit(benchmark::kMillisecond);

// The path the loader took before: libpng into a whole CImage, then cut into pages.
void LibpngDecodeThenCut(benchmark::State& state) {
  const CPackFile& package = Background().package;
  CImage picture;
  for (auto _ : state) {
    if (picture.LoadPngFromPackage("BG\\bench.png", package) != 0) {
      state.SkipWithError("decode failed");
      return;
    }
    TilePages pages = CutIntoTilePages(picture.GetPixels(), picture.width, picture.height,
                                       kBackgroundColumns, kLayerRows);
    benchmark::DoNotOptimize(pages.data());
  }
}
BENCHMARK(LibpngDecodeThenCut)->Unit(benchmark::kMillisecond);

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->size - reader->offset) png_error(png, "unexpected end of data");
  std::memcpy(dest, reader->data + reader->offset, length);
  reader->offset += length;
}

// The floor: libpng's row decoder on the PNG bytes already in memory, RGB widened to RGBA.
void PlainLibpngDecode(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = Background().png;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y)
    rows[y] = rgba.data() + static_cast<std::size_t>(y) * kWidth * 4;
  for (auto _ : state) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_read_struct(&png, &info, nullptr);
      state.SkipWithError("libpng refused the picture");
      return;
    }
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    benchmark::DoNotOptimize(rgba.data());
  }
}
BENCHMARK(PlainLibpngDecode)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace advrun

int main(int argc, char** argv) {
  return advrun::RunBenchmarksWithRatio(argc, argv, "DecodeAndTileFromPackage", "PlainLibpngDecode",
                                        "DecodeAndTileFromPackage / PlainLibpngDecode");
}
