#include "graphics/png_rows.h"

#include <spng.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "graphics/png_decode.h"

namespace advrun {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The same bound libpng is given for the memory one chunk may take.
constexpr std::size_t kMaxChunkBytes = 8 * 1024 * 1024;

// Column start and step of the seven Adam7 passes.
struct InterlacePass {
  int xStart;
  int xStep;
};
constexpr InterlacePass kAdam7[7] = {{0, 8}, {4, 8}, {0, 4}, {2, 4}, {0, 2}, {1, 2}, {0, 1}};

struct ContextFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// libpng reads a file chunk by chunk up to the end of IEND, so a file cut anywhere before that
// (even inside IEND's checksum, which libspng never asks for) is refused. Chunks are walked
// by their length fields only; their contents are the decoder's business.
bool EndsWithCompleteIend(const std::uint8_t* data, std::size_t size) {
  std::size_t offset = sizeof(kSignature);
  while (size - offset >= 12) {
    const std::size_t length = BigEndian32(data + offset);
    if (length > size - offset - 12) return false;
    if (std::memcmp(data + offset + 4, "IEND", 4) == 0) return true;
    offset += 12 + length;
  }
  return false;
}

const char* Reason(int code) {
  switch (code) {
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT:
      return "picture size beyond the limits";
    case SPNG_EMEM:
      return "out of memory";
    case SPNG_IO_EOF:
    case SPNG_EOF:
      return "unexpected end of data";
    default:
      return spng_strerror(code);
  }
}

int Fail(int code, std::string& error) {
  error = Reason(code);
  return code == SPNG_EMEM ? -2 : -1;
}

// File order R, G, B[, A] -> 0xAARRGGBB.
void ToArgb(const std::uint8_t* in, int count, int channels, std::uint32_t* out) {
  if (channels == 4) {
    for (int i = 0; i < count; ++i, in += 4) {
      out[i] = static_cast<std::uint32_t>(in[3]) << 24 | static_cast<std::uint32_t>(in[0]) << 16 |
               static_cast<std::uint32_t>(in[1]) << 8 | in[2];
    }
  } else {
    for (int i = 0; i < count; ++i, in += 3) {
      out[i] = 0xFF000000u | static_cast<std::uint32_t>(in[0]) << 16 |
               static_cast<std::uint32_t>(in[1]) << 8 | in[2];
    }
  }
}

}  // namespace

int DecodePngRows(const std::uint8_t* data, std::size_t size, PngRowSink& sink,
                  std::string& error) {
  if (!data || size < sizeof(kSignature) || std::memcmp(data, kSignature, 8) != 0) {
    error = "not a PNG file";
    return -1;
  }
  // Checksums stay on (chunk CRCs and the zlib stream's own): libpng refuses a file when either
  // is wrong, and so must this.
  Context ctx(spng_ctx_new(0));
  if (!ctx) {
    error = "out of memory";
    return -2;
  }
  spng_set_image_limits(ctx.get(), kMaxPngSide, kMaxPngSide);
  spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkBytes);
  spng_set_png_buffer(ctx.get(), data, size);

  spng_ihdr ihdr{};
  if (const int code = spng_get_ihdr(ctx.get(), &ihdr); code != 0) return Fail(code, error);
  if (ihdr.bit_depth != 8 || (ihdr.color_type != SPNG_COLOR_TYPE_TRUECOLOR &&
                              ihdr.color_type != SPNG_COLOR_TYPE_TRUECOLOR_ALPHA)) {
    error = "not an 8-bit RGB or RGBA picture";
    return -1;
  }
  if (ihdr.width == 0 || ihdr.height == 0 || ihdr.width > kMaxPngSide ||
      ihdr.height > kMaxPngSide ||
      static_cast<std::int64_t>(ihdr.width) * ihdr.height > kMaxPngPixels) {
    error = "picture size beyond the limits";
    return -1;
  }
  const int width = static_cast<int>(ihdr.width);
  const int height = static_cast<int>(ihdr.height);
  const int channels = ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR ? 3 : 4;
  const bool interlaced = ihdr.interlace_method != SPNG_INTERLACE_NONE;

  std::vector<std::uint8_t> scanline;
  std::vector<std::uint32_t> argb;
  try {
    scanline.resize(static_cast<std::size_t>(width) * channels);
    argb.resize(static_cast<std::size_t>(width));
  } catch (const std::bad_alloc&) {
    error = "out of memory";
    return -2;
  }
  if (!sink.Begin(width, height)) {
    error = "out of memory";
    return -2;
  }
  // SPNG_FMT_PNG: the samples as they stand in the file; transparency chunks are not applied,
  // as libpng does not apply them unless asked.
  if (const int code =
          spng_decode_image(ctx.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE);
      code != 0) {
    return Fail(code, error);
  }
  int code = 0;
  do {
    spng_row_info row{};
    if (const int infoCode = spng_get_row_info(ctx.get(), &row); infoCode != 0) {
      return Fail(infoCode, error);
    }
    code = spng_decode_scanline(ctx.get(), scanline.data(), scanline.size());
    if (code != 0 && code != SPNG_EOI) return Fail(code, error);
    if (interlaced && (row.pass < 0 || row.pass > 6)) return Fail(SPNG_EINTERNAL, error);
    const InterlacePass pass = interlaced ? kAdam7[row.pass] : InterlacePass{0, 1};
    const int count = (width - pass.xStart + pass.xStep - 1) / pass.xStep;
    ToArgb(scanline.data(), count, channels, argb.data());
    sink.Row({static_cast<int>(row.row_num), pass.xStart, pass.xStep, count, argb.data()});
  } while (code == 0);
  // The chunks after the pixels, up to IEND, are read and checked as libpng's png_read_end does.
  if (const int endCode = spng_decode_chunks(ctx.get()); endCode != 0) return Fail(endCode, error);
  if (!EndsWithCompleteIend(data, size)) {
    error = "unexpected end of data";
    return -1;
  }
  return 0;
}

}  // namespace advrun
