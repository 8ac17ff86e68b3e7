// The decode straight into tile pages against the libpng decode into a CImage cut by
// CutIntoTilePages: the same result code for every kind of file, and the same pages to the last
// pixel whenever the picture is taken.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <string>
#include <vector>

#include "app/base/log.h"
#include "graphics/image.h"
#include "graphics/png_fixtures.h"
#include "scene/layers/tile_grid.h"
#include "scene/loading/png_tile_decode.h"

namespace advrun {
namespace {

using testing::JoinPngChunks;
using testing::MakePng;
using testing::MakePngHeaderOnly;
using testing::PngChunk;
using testing::PngOptions;
using testing::SplitPngChunks;

// Five columns by three rows of tiles; the 80 x 48 default picture fills this grid exactly, and
// the other cases fall short of it or spill past it.
constexpr int kColumns = 5;  // an 80 x 48 grid keeps the table quick; the full size has its test
constexpr int kRows = 3;

// One decode's outcome: result is 0 on success and the failure code otherwise, and pages is left
// empty unless the decode succeeded.
struct Decoded {
  int result = 0;
  TilePages pages;
};

// The reference path: a full libpng decode into a CImage, cut into tile pages only when it
// returned 0, so a failure gives no pages to compare.
Decoded WithLibpng(const std::vector<std::uint8_t>& png, int columns, int rows) {
  CImage image;
  Decoded out;
  out.result = image.LoadPngFromMemory(png.data(), png.size(), "test.png");
  if (out.result == 0) {
    out.pages = CutIntoTilePages(image.GetPixels(), image.width, image.height, columns, rows);
  }
  return out;
}

// The path under test fills out.pages itself and returns the same kind of result code as the
// reference.
Decoded StraightIntoTiles(const std::vector<std::uint8_t>& png, int columns, int rows) {
  Decoded out;
  out.result = DecodePngIntoTilePages(png.data(), png.size(), "test.png", columns, rows, out.pages);
  return out;
}

PngOptions Varied() {
  PngOptions options;
  options.variedSamples = true;
  return options;
}

PngOptions Interlaced() {
  PngOptions options = Varied();
  options.interlaced = true;
  return options;
}

PngOptions WithTransparency() {
  PngOptions options = Varied();
  options.transparencyChunk = true;
  return options;
}

PngOptions WithText() {
  PngOptions options = Varied();
  options.textChunk = true;
  return options;
}

// The default picture is RGBA with a tEXt chunk, so the damaged variants built from it also carry
// an ancillary chunk for the decoders to skip.
std::vector<std::uint8_t> Picture(int w = 80, int h = 48) {
  return MakePng(w, h, PNG_COLOR_TYPE_RGBA, 8, WithText());
}

// `png` with one chunk changed by `change` and every CRC recomputed.
template <typename Change>
std::vector<std::uint8_t> Rewritten(const std::vector<std::uint8_t>& png, const std::string& type,
                                    Change change) {
  // Only the first chunk of the type is changed; JoinPngChunks then writes fresh CRCs, so the only
  // fault left in the file is the edited field itself.
  std::vector<PngChunk> chunks = SplitPngChunks(png);
  for (PngChunk& chunk : chunks) {
    if (chunk.type == type) {
      change(chunk);
      break;
    }
  }
  return JoinPngChunks(chunks);
}

// `png` with the stored CRC of the first chunk of `type` wrong.
std::vector<std::uint8_t> CrcBroken(std::vector<std::uint8_t> png, const std::string& type) {
  // Starts past the 8-byte PNG signature; each chunk then takes 12 bytes of length, type and CRC
  // on top of its data.
  std::size_t offset = 8;
  for (const PngChunk& chunk : SplitPngChunks(png)) {
    if (chunk.type == type) {
      // Length and type take 8 bytes, so this is the first byte of the chunk's CRC, just after its
      // data.
      png[offset + 8 + chunk.data.size()] ^= 0x55;
      break;
    }
    offset += 12 + chunk.data.size();
  }
  return png;
}

// IHDR holds the height as a big-endian word at bytes 4 to 7, so only its low byte is written;
// that is enough for the 48-row picture made 40 or 60.
void SetHeight(PngChunk& ihdr, std::uint8_t height) { ihdr.data[7] = height; }

// `png` with its pixel data (the zlib stream of all IDAT chunks) given by `make` from the old
// stream, cut into IDAT chunks of `pieceBytes` (0: one chunk).
template <typename Make>
std::vector<std::uint8_t> WithPixelData(const std::vector<std::uint8_t>& png, std::size_t pieceBytes,
                                        Make make) {
  // The IDAT payloads are joined first, because the zlib stream may run across any number of them.
  std::vector<PngChunk> chunks = SplitPngChunks(png);
  std::vector<std::uint8_t> stream;
  for (const PngChunk& chunk : chunks) {
    if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
  }
  stream = make(stream);
  std::vector<PngChunk> out;
  for (const PngChunk& chunk : chunks) {
    if (chunk.type == "IEND") {
      // A piece size of 0 means one IDAT for the whole stream; an empty stream gives no IDAT at
      // all.
      const std::size_t piece = pieceBytes == 0 ? stream.size() : pieceBytes;
      for (std::size_t at = 0; at < stream.size(); at += piece) {
        const std::size_t end = std::min(stream.size(), at + piece);
        // The new IDATs go in just before IEND, so any chunk that sat between the old IDATs and
        // IEND now comes before the pixels.
        out.push_back({"IDAT", {stream.begin() + static_cast<std::ptrdiff_t>(at),
                                stream.begin() + static_cast<std::ptrdiff_t>(end)}});
      }
    }
    // The old IDATs are dropped here; IEND itself is still copied after the new ones.
    if (chunk.type != "IDAT") out.push_back(chunk);
  }
  return JoinPngChunks(out);
}

// Keeps the stream as it is, so only the way it is split into IDATs changes.
std::vector<std::uint8_t> Same(const std::vector<std::uint8_t>& stream) { return stream; }

// The stream recompressed after `change` has edited the filtered scanlines.
template <typename Change>
auto Refiltered(Change change) {
  return [change](const std::vector<std::uint8_t>& stream) {
    // The filtered scanlines must fit in 1 MiB; the 80 x 48 RGBA picture needs 48 x (320 + 1) =
    // 15408 bytes.
    std::vector<std::uint8_t> raw(1 << 20);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    uncompress(raw.data(), &rawSize, stream.data(), static_cast<uLong>(stream.size()));
    raw.resize(rawSize);
    change(raw);
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(raw.size())));
    uLongf outSize = static_cast<uLongf>(out.size());
    compress(out.data(), &outSize, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(outSize);
    return out;
  };
}

// `png` with `extra` inserted before the first chunk of type `before`.
std::vector<std::uint8_t> Inserted(const std::vector<std::uint8_t>& png, const PngChunk& extra,
                                   const std::string& before) {
  // When no chunk of type before exists, find_if gives end and the extra chunk is appended.
  std::vector<PngChunk> chunks = SplitPngChunks(png);
  auto at = std::find_if(chunks.begin(), chunks.end(),
                         [&](const PngChunk& c) { return c.type == before; });
  chunks.insert(at, extra);
  return JoinPngChunks(chunks);
}

// A file of the fuzzer's seeds.
std::vector<std::uint8_t> Seed(const std::string& name) {
  // ADVRUN_PNG_TILE_SEEDS names the seed directory; a file that cannot be read gives an empty
  // vector, which the case loop then rejects.
  std::ifstream in(std::string(ADVRUN_PNG_TILE_SEEDS) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// keep must not exceed png.size().
std::vector<std::uint8_t> Cut(const std::vector<std::uint8_t>& png, std::size_t keep) {
  return {png.begin(), png.begin() + static_cast<std::ptrdiff_t>(keep)};
}

// The straight decode must agree with the libpng reference on the result code for every file, on
// every page when both succeed, and on the logged failure line when both refuse.
TEST(PngTileDecode, GivesTheLibpngPagesOrRefusesLikeItForEveryKindOfFile) {
  const std::vector<std::uint8_t> good = Picture();
  // Half-way through the file falls in the pixel data, so the flip breaks the IDAT CRC rather than
  // the header.
  const std::vector<std::uint8_t> corruptData = [&] {
    std::vector<std::uint8_t> png = good;
    png[png.size() / 2] ^= 0xFF;  // inside the pixels: the IDAT CRC no longer fits
    return png;
  }();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> png;
  } cases[] = {
      // Taken: 8-bit RGB and RGBA, plain or interlaced, whatever their size against the grid.
      {"RGB", MakePng(80, 48, PNG_COLOR_TYPE_RGB, 8, Varied())},
      {"RGBA", MakePng(80, 48, PNG_COLOR_TYPE_RGBA, 8, Varied())},
      {"RGB interlaced", MakePng(80, 48, PNG_COLOR_TYPE_RGB, 8, Interlaced())},
      {"RGBA interlaced, odd size", MakePng(37, 29, PNG_COLOR_TYPE_RGBA, 8, Interlaced())},
      {"RGB interlaced 1x1", MakePng(1, 1, PNG_COLOR_TYPE_RGB, 8, Interlaced())},
      {"RGBA interlaced, wider and taller than the grid",
       MakePng(101, 70, PNG_COLOR_TYPE_RGBA, 8, Interlaced())},
      {"RGB smaller than the grid", MakePng(21, 17, PNG_COLOR_TYPE_RGB, 8, Varied())},
      {"RGBA larger than the grid", MakePng(130, 61, PNG_COLOR_TYPE_RGBA, 8, Varied())},
      {"RGB with tRNS (not applied)", MakePng(80, 48, PNG_COLOR_TYPE_RGB, 8, WithTransparency())},
      {"RGBA with tEXt", good},
      {"tEXt CRC wrong (chunk dropped)", CrcBroken(good, "tEXt")},
      {"zlib checksum wrong, chunk CRCs right",
       Rewritten(good, "IDAT", [](PngChunk& idat) { idat.data.back() ^= 0x01; })},
      {"bytes after IEND", [&] {
         // Three stray bytes after IEND, which both paths must ignore.
         std::vector<std::uint8_t> png = good;
         png.insert(png.end(), {1, 2, 3});
         return png;
       }()},
      {"more pixel data than rows", Rewritten(good, "IHDR", [](PngChunk& c) { SetHeight(c, 40); })},
      {"pixels in 1-byte IDAT chunks", WithPixelData(good, 1, Same)},
      {"pixels in one IDAT chunk", WithPixelData(good, 0, Same)},
      {"an empty IDAT among them", Inserted(WithPixelData(good, 1000, Same), {"IDAT", {}}, "IEND")},
      {"zlib checksum wrong in an IDAT of its own", WithPixelData(good, 0, [](auto stream) {
         stream.back() ^= 0x01;
         return stream;
       })},
      {"zlib checksum wrong, alone in the last IDAT", [&] {
         // The stream is first put in one IDAT so its final four bytes, the zlib Adler-32
         // checksum, can be moved into an IDAT of their own.
         std::vector<PngChunk> chunks = SplitPngChunks(WithPixelData(good, 0, Same));
         auto idat = std::find_if(chunks.begin(), chunks.end(),
                                  [](const PngChunk& c) { return c.type == "IDAT"; });
         PngChunk checksum{"IDAT", {idat->data.end() - 4, idat->data.end()}};
         idat->data.resize(idat->data.size() - 4);
         // Flips a bit of the checksum's last byte, so the pixels decode correctly and only the
         // final check fails.
         checksum.data[3] ^= 0x01;
         chunks.insert(idat + 1, checksum);
         return JoinPngChunks(chunks);
       }()},
      {"a suggested palette in an RGB picture",
       Inserted(good, {"PLTE", {0, 0, 0, 255, 255, 255}}, "IDAT")},
      {"a palette after the pixels", Inserted(good, {"PLTE", {0, 0, 0}}, "IEND")},
      {"an unknown ancillary chunk before IHDR", Inserted(good, {"abCd", {1, 2}}, "IHDR")},
      {"an unknown ancillary chunk after the pixels", Inserted(good, {"zzZz", {}}, "IEND")},
      {"an ancillary chunk over the 8 MiB chunk limit (dropped)",
       Inserted(good, {"tEXt", std::vector<std::uint8_t>(8 * 1024 * 1024 + 1, 'a')}, "IDAT")},
      {"IEND with data", [&] {
         // The last chunk of the file is IEND; giving it two data bytes must still be accepted.
         std::vector<PngChunk> chunks = SplitPngChunks(good);
         chunks.back().data = {1, 2};
         return JoinPngChunks(chunks);
       }()},
      // Refused: every other colour type and depth.
      {"palette", MakePng(16, 16, PNG_COLOR_TYPE_PALETTE, 8, Varied())},
      {"palette with tRNS", MakePng(16, 16, PNG_COLOR_TYPE_PALETTE, 8, WithTransparency())},
      {"palette 4-bit", MakePng(16, 16, PNG_COLOR_TYPE_PALETTE, 4, Varied())},
      {"grey", MakePng(16, 16, PNG_COLOR_TYPE_GRAY, 8, Varied())},
      {"grey 1-bit", MakePng(16, 16, PNG_COLOR_TYPE_GRAY, 1, Varied())},
      {"grey 16-bit", MakePng(16, 16, PNG_COLOR_TYPE_GRAY, 16, Varied())},
      {"grey with alpha", MakePng(16, 16, PNG_COLOR_TYPE_GRAY_ALPHA, 8, Varied())},
      {"RGB 16-bit", MakePng(16, 16, PNG_COLOR_TYPE_RGB, 16, Varied())},
      {"RGBA 16-bit interlaced", MakePng(16, 16, PNG_COLOR_TYPE_RGBA, 16, Interlaced())},
      // Refused: damaged or not a PNG at all.
      {"empty", {}},
      {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
      {"signature only", Cut(good, 8)},
      {"cut inside IHDR", Cut(good, 20)},
      {"cut inside the pixels", Cut(good, good.size() / 2)},
      {"cut before IEND", Cut(good, good.size() - 12)},
      {"cut inside IEND's CRC", Cut(good, good.size() - 2)},
      {"pixel data damaged", corruptData},
      {"IDAT CRC wrong", CrcBroken(good, "IDAT")},
      {"IHDR CRC wrong", CrcBroken(good, "IHDR")},
      {"IEND CRC wrong", CrcBroken(good, "IEND")},
      {"two palettes", Inserted(Inserted(good, {"PLTE", {0, 0, 0}}, "IDAT"), {"PLTE", {1, 2, 3}},
                                "IDAT")},
      {"palette CRC wrong", CrcBroken(Inserted(good, {"PLTE", {0, 0, 0}}, "IDAT"), "PLTE")},
      {"tEXt before IHDR (skipped)", Inserted(good, {"tEXt", {'a', 0, 'b'}}, "IHDR")},
      {"tRNS before IHDR", Inserted(good, {"tRNS", {0, 1, 0, 2, 0, 3}}, "IHDR")},
      {"IDAT before IHDR", Inserted(good, {"IDAT", {}}, "IHDR")},
      {"an unknown critical chunk", Inserted(good, {"ABCD", {}}, "IDAT")},
      {"a chunk type that is not letters", Inserted(good, {"ab1d", {}}, "IDAT")},
      {"IEND before the pixels", Inserted(good, {"IEND", {}}, "IDAT")},
      {"a second IHDR", Inserted(good, SplitPngChunks(good)[0], "IEND")},
      {"a damaged IDAT after the pixels", [&] {
         std::vector<std::uint8_t> png = Inserted(good, {"IDAT", {1}}, "IEND");
         // The empty IEND takes the last 12 bytes, so size - 16 is the first byte of the inserted
         // IDAT's CRC.
         png[png.size() - 12 - 4] ^= 0x55;  // its CRC, just before IEND
         return png;
       }()},
      {"filter type 5", WithPixelData(good, 0, Refiltered([](std::vector<std::uint8_t>& raw) {
         // Each row of the 80-pixel RGBA picture is 80 x 4 + 1 = 321 bytes, a filter-type byte
         // first, so 321 x 7 = 2247 is row 7's filter type; PNG defines only types 0 to 4.
         raw[(80 * 4 + 1) * 7] = 5;
       }))},
      // Found by fuzzing: inflated sixteen scanlines at a time, the broken stream reaches a bad
      // filter type before libpng, one scanline at a time, meets the second chunk's bad CRC.
      {"a damaged stream over IDAT chunks with bad CRCs",
       Seed("rgb_damaged_stream_second_idat_crc_20x18.png")},
      {"pixel stream ends a row early", WithPixelData(good, 0, Refiltered([](auto& raw) {
         // Drops the final byte of the last scanline, so the stream holds less than the header's
         // rows need.
         raw.pop_back();
       }))},
      {"pixel stream cut before its checksum", WithPixelData(good, 0, [](auto stream) {
         stream.resize(stream.size() - 4);
         return stream;
       })},
      {"fewer pixel data than rows", Rewritten(good, "IHDR", [](PngChunk& c) { SetHeight(c, 60); })},
      {"zero width", MakePngHeaderOnly(0, 8, PNG_COLOR_TYPE_RGB, 8)},
      {"width past 2^31", MakePngHeaderOnly(0x80000000u, 8, PNG_COLOR_TYPE_RGB, 8)},
      {"colour type 5", MakePngHeaderOnly(8, 8, 5, 8)},
      {"16-bit palette", MakePngHeaderOnly(8, 8, PNG_COLOR_TYPE_PALETTE, 16)},
      {"compression method 1", Rewritten(good, "IHDR", [](PngChunk& c) { c.data[10] = 1; })},
      {"interlace method 2", Rewritten(good, "IHDR", [](PngChunk& c) { c.data[12] = 2; })},
      {"PLTE before IHDR", Inserted(good, {"PLTE", {0, 0, 0}}, "IHDR")},
      {"IEND before IHDR", Inserted(good, {"IEND", {}}, "IHDR")},
      {"an unknown critical chunk before IHDR", Inserted(good, {"ABCD", {}}, "IHDR")},
      {"huge declared size", MakePngHeaderOnly(1000000, 1000000, PNG_COLOR_TYPE_RGBA, 8)},
      {"width past the limit", MakePngHeaderOnly(8193, 8, PNG_COLOR_TYPE_RGB, 8)},
      {"pixel count past the limit", MakePngHeaderOnly(8192, 8192, PNG_COLOR_TYPE_RGB, 8)},
      {"header only", MakePngHeaderOnly(16, 16, PNG_COLOR_TYPE_RGB, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fixture that returned no bytes would silently turn a case into the empty-file case, so
    // only the case named "empty" may be empty.
    ASSERT_FALSE(c.png.empty() && std::string(c.what) != "empty");
    AppLog().Clear();
    // The log is cleared around each path, so expectedLines holds only the reference's lines and
    // the later check sees only the straight decode's.
    const Decoded expected = WithLibpng(c.png, kColumns, kRows);
    const std::vector<std::string> expectedLines = AppLog().Lines();
    AppLog().Clear();
    const Decoded got = StraightIntoTiles(c.png, kColumns, kRows);
    EXPECT_EQ(got.result, expected.result);
    // A mismatched code has already failed the test; comparing pages or log lines after it would
    // only add noise.
    if (got.result != expected.result) continue;
    if (expected.result == 0) {
      ASSERT_EQ(got.pages.size(), expected.pages.size());
      for (std::size_t p = 0; p < got.pages.size(); ++p) {
        ASSERT_TRUE(got.pages[p] == expected.pages[p]) << "page " << p;
      }
      // A successful decode must log nothing, even for files with dropped or skipped chunks.
      EXPECT_TRUE(AppLog().Lines().empty());
    } else {
      // The failure line CImage writes, with the file's label.
      const std::vector<std::string> lines = AppLog().Lines();
      // The line CImage's decode writes for the file, word for word.
      ASSERT_EQ(lines.size(), 1u);
      // The straight decode must log exactly one line, identical to the reference's, label
      // included.
      EXPECT_EQ(lines, expectedLines);
    }
  }
}

TEST(PngTileDecode, FullSizeBackgroundAndCharacterFillTheirGridsLikeTheLibpngPath) {
  struct Case {
    int width, height, columns, colorType;
  } cases[] = {
      {800, 600, 50, PNG_COLOR_TYPE_RGB},   // a background: 8 pages, row 37 half filled
      {512, 600, 32, PNG_COLOR_TYPE_RGBA},  // a character: 5 pages
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> png = MakePng(c.width, c.height, c.colorType, 8, Interlaced());
    const Decoded expected = WithLibpng(png, c.columns, 38);
    const Decoded got = StraightIntoTiles(png, c.columns, 38);
    ASSERT_EQ(expected.result, 0);
    ASSERT_EQ(got.result, 0);
    // Comparing the whole vectors checks the page count as well as every pixel.
    ASSERT_TRUE(got.pages == expected.pages) << c.width;
    // Tile 1899 of a background (row 37, column 49): picture rows 592-599, then transparent.
    if (c.columns == 50) {
      const std::vector<std::uint32_t>& last = got.pages[7];
      // Tile 1899 is row 37 x 50 + column 49, the last tile of the background; the remainder
      // places it within its page.
      const std::size_t cell = 1899 % kTilesPerPage;
      // Tiles sit 16 to a page row and are 16 pixels square: cell / 16 gives the tile row in the
      // page and cell % 16 the tile column.
      const std::size_t origin = cell / 16 * 16 * kTilePageSide + cell % 16 * 16;
      // Tile row 7 is picture row 37 x 16 + 7 = 599, the last one, and an RGB picture decodes with
      // full alpha.
      EXPECT_EQ(last[origin + 7 * kTilePageSide + 15] >> 24, 0xFFu);
      // Tile row 8 would be picture row 600, past the end, so it must hold 0 rather than stale or
      // repeated pixels.
      EXPECT_EQ(last[origin + 8 * kTilePageSide], 0u);
    }
  }
}

TEST(PngTileDecode, PagesComeOutTheSameWhateverTheyHeldBefore) {
  // The loader reuses its pages from load to load; only what the picture covers is written, so
  // everything else must be cleared: the grid past a small picture and the cells after the last
  // tile.
  for (const auto& png : {MakePng(21, 17, PNG_COLOR_TYPE_RGB, 8, Varied()),
                          MakePng(80, 48, PNG_COLOR_TYPE_RGBA, 8, Interlaced()),
                          MakePng(130, 61, PNG_COLOR_TYPE_RGB, 8, Varied())}) {
    // Two pages filled with a non-zero pattern stand in for the pages left by an earlier load.
    TilePages pages(2, std::vector<std::uint32_t>(kTilePageSide * kTilePageSide, 0xDEADBEEFu));
    ASSERT_EQ(DecodePngIntoTilePages(png.data(), png.size(), "reused", kColumns, kRows, pages), 0);
    // Equality with a fresh reference cut means none of the prefilled pattern may survive, in
    // cells the picture covers or in those it leaves blank.
    EXPECT_TRUE(pages == WithLibpng(png, kColumns, kRows).pages);
  }
}

}  // namespace
}  // namespace advrun
