#include "graphics/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

namespace advrun {
namespace {

// Everything the decode touches after setjmp lives here, on the heap, so nothing with a
// destructor sits in the frame a libpng error jumps back into.
struct DecodeState {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t offset = 0;
  std::string error;
  int result = -1;
  std::vector<png_bytep> rowPointers;
};

void ReadFromMemory(png_structp png, png_bytep dest, png_size_t length) {
  auto* state = static_cast<DecodeState*>(png_get_io_ptr(png));
  if (length > state->size - state->offset) png_error(png, "unexpected end of data");
  std::memcpy(dest, state->data + state->offset, length);
  state->offset += length;
}

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<DecodeState*>(png_get_error_ptr(png));
  if (state && state->error.empty()) state->error = message ? message : "libpng error";
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The part that may long-jump; returns with state->result set.
void Decode(png_structp png, png_infop info, DecodeState* state, PngLayout layout,
            DecodedPng* out) {
  if (setjmp(png_jmpbuf(png))) {
    if (state->result == 0) state->result = -1;
    return;
  }
  png_set_read_fn(png, state, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  int channels = 0;
  if (layout == PngLayout::kRgbOrRgba8) {
    if (bitDepth != 8 || (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGBA)) {
      state->error = "not an 8-bit RGB or RGBA picture";
      return;
    }
    channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
  } else {
    if (bitDepth != 16 || colorType != PNG_COLOR_TYPE_GRAY) {
      state->error = "not a 16-bit greyscale picture";
      return;
    }
    channels = 1;
  }
  if (width == 0 || height == 0 || width > kMaxPngSide || height > kMaxPngSide ||
      static_cast<std::int64_t>(width) * height > kMaxPngPixels) {
    state->error = "picture size beyond the limits";
    return;
  }
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  const std::size_t expectedRow = static_cast<std::size_t>(width) * channels * (bitDepth / 8);
  if (rowBytes != expectedRow) {
    state->error = "unexpected row size";
    return;
  }
  try {
    out->bytes.assign(rowBytes * height, 0);
    state->rowPointers.resize(height);
  } catch (const std::bad_alloc&) {
    state->error = "out of memory";
    state->result = -2;
    return;
  }
  for (png_uint_32 y = 0; y < height; ++y) state->rowPointers[y] = out->bytes.data() + rowBytes * y;
  png_read_image(png, state->rowPointers.data());
  png_read_end(png, nullptr);
  out->width = static_cast<int>(width);
  out->height = static_cast<int>(height);
  out->channels = channels;
  out->rowBytes = rowBytes;
  state->result = 0;
}

}  // namespace

int DecodePng(const std::uint8_t* data, std::size_t size, PngLayout layout, DecodedPng& out,
              std::string& error) {
  out = DecodedPng{};
  if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "not a PNG file";
    return -1;
  }
  auto state = std::make_unique<DecodeState>();
  state->data = data;
  state->size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, state.get(), OnError, OnWarning);
  if (!png) {
    error = "out of memory";
    return -2;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = "out of memory";
    return -2;
  }
  // Refuse absurd sizes inside libpng too, before it allocates anything for them, and bound the
  // memory an ancillary chunk may take.
  png_set_user_limits(png, kMaxPngSide, kMaxPngSide);
  png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
  // Ancillary chunks are skipped unread: none changes the pixels, and libpng would allocate a
  // text or profile chunk's declared length before finding the data missing (its chunk memory
  // limit only warns), so a 200-byte file declaring a 2 GB text chunk would cost 2 GB. tRNS stays
  // with libpng, which reads it into a small buffer of its own.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  Decode(png, info, state.get(), layout, &out);
  png_destroy_read_struct(&png, &info, nullptr);
  if (state->result != 0) {
    error = state->error.empty() ? "damaged picture" : state->error;
    out = DecodedPng{};
  }
  return state->result;
}

}  // namespace advrun
