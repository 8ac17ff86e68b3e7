/*
 * Creates, fills, copies and loads CImage and CImage16 pictures. The 32-bit package loader first
 * asks the decode-ahead worker for a picture it has already decoded, and otherwise reads the entry
 * and decodes it; the 16-bit loader always decodes. Both pass the bytes through DecodePng, then
 * Create, then copy them into the pixel vector, so a decode that fails leaves the previous picture
 * as it was.
 */
#include "graphics/image.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/base/log.h"
#include "graphics/picture_decode_ahead.h"
#include "graphics/png_decode.h"
#include "platform/core/fs/game_files.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

void LogPngFailure(std::string_view label, const std::string& reason) {
  LogAt(kLogError, "PNG " + std::string(label) + ": " + reason, "CImage::LoadPng", 0);
}

bool ReadPackageEntry(std::string_view name, const CPackFile& package,
                      std::vector<std::uint8_t>& bytes) {
  // A negative size marks a missing entry, so a missing name returns false before ReadEntry is
  // called.
  if (package.GetEntrySize(name) < 0) return false;
  return package.ReadEntry(name, bytes);
}

bool Allocate(std::vector<std::uint8_t>& pixels, int w, int h, int bytesPerPixel) {
  // The bound is twice the decoder's side limit, so every size DecodePng accepts fits; the one
  // spare byte beyond w x h x bytesPerPixel is zeroed along with the rest.
  if (w <= 0 || h <= 0 || w > kMaxPngSide * 2 || h > kMaxPngSide * 2) return false;
  try {
    pixels.assign(static_cast<size_t>(w) * h * bytesPerPixel + 1, 0);
  } catch (const std::bad_alloc&) {
    pixels.clear();
    return false;
  }
  return true;
}

}  // namespace

bool CImage::Create(int w, int h) {
  Free();
  if (!Allocate(pixels, w, h, 4)) return false;
  width = w;
  height = h;
  bitsPerPixel = 32;
  byteSize = w * h * 4;
  return true;
}

void CImage::Free() {
  pixels.clear();
  pixels.shrink_to_fit();
  width = height = byteSize = 0;
}

void CImage::Fill(std::uint32_t argb) {
  std::fill_n(GetPixels(), static_cast<size_t>(width) * height, argb);
}

void CImage::Blit(const CImage& source, int x, int y, int w, int h, int sx, int sy) {
  if (w <= 0 || h <= 0) return;
  // Comparing with width - w instead of adding x + w keeps the test clear of int overflow; with
  // width 100 and w 30, x may go up to 70.
  if (x < 0 || y < 0 || x > width - w || y > height - h) return;
  // A source rectangle outside the source would read past its pixels: refused as well.
  if (sx < 0 || sy < 0 || sx > source.width - w || sy > source.height - h) return;
  for (int row = 0; row < h; ++row) {
    std::memcpy(GetPixels() + static_cast<size_t>(y + row) * width + x,
                source.GetPixels() + static_cast<size_t>(sy + row) * source.width + sx,
                static_cast<size_t>(w) * 4);
  }
}

int CImage::LoadPngFromPackage(std::string_view entry, const CPackFile& package) {
  int result = 0;
  // A picture the worker finished, or found unreadable, comes back with its result; otherwise it
  // is read and decoded here.
  if (PictureDecodeAhead::Instance().Take(package, entry, *this, result)) return result;
  std::vector<std::uint8_t> bytes;
  if (!ReadPackageEntry(entry, package, bytes)) return -1;
  return LoadPngFromMemory(bytes.data(), bytes.size(), entry);
}

int CImage::LoadPngFromFile(std::string_view file) {
  auto path = fs::ResolveGameFile(file);
  if (!path) return -1;
  auto bytes = fs::ReadWholeFile(*path);
  if (!bytes) return -1;
  return LoadPngFromMemory(bytes->data(), bytes->size(), file);
}

int CImage::LoadPngFromMemory(const std::uint8_t* data, size_t size, std::string_view label) {
  std::string error;
  const int result = DecodePngQuietly(data, size, label, error);
  // Only this path logs; the worker calls DecodePngQuietly too, so its failures stay silent until
  // the loader decodes again.
  if (result != 0) LogPngFailure(label, error);
  return result;
}

int CImage::DecodePngQuietly(const std::uint8_t* data, size_t size, std::string_view label,
                             std::string& error) {
  DecodedPng png;
  const int result = DecodePng(data, size, PngLayout::kRgbOrRgba8, png, error);
  // Create runs only after a successful decode, so a decode failure leaves the picture untouched.
  if (result != 0) return result;
  if (!Create(png.width, png.height)) {
    error = "out of memory";
    return -2;
  }
  // File order R, G, B[, A] -> memory order B, G, R, A.
  std::uint8_t* out = pixels.data();
  for (int y = 0; y < png.height; ++y) {
    const std::uint8_t* in = png.bytes.data() + png.rowBytes * y;
    // `in` advances by the channel count (3 or 4) and `out` by 4, so the RGB pixel 10, 20, 30
    // becomes the bytes 30, 20, 10, 255.
    for (int x = 0; x < png.width; ++x, in += png.channels, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = png.channels == 4 ? in[3] : 255;
    }
  }
  name = std::string(label);
  return 0;
}

bool CImage16::Create(int w, int h) {
  Free();
  if (!Allocate(pixels, w, h, 2)) return false;
  width = w;
  height = h;
  bitsPerPixel = 16;
  byteSize = w * h * 2;
  return true;
}

void CImage16::Free() {
  pixels.clear();
  pixels.shrink_to_fit();
  width = height = byteSize = 0;
}

void CImage16::Fill(std::uint16_t value) {
  std::fill_n(GetPixels(), static_cast<size_t>(width) * height, value);
}

int CImage16::LoadPngFromPackage(std::string_view entry, const CPackFile& package) {
  std::vector<std::uint8_t> bytes;
  if (!ReadPackageEntry(entry, package, bytes)) return -1;
  return LoadPngFromMemory(bytes.data(), bytes.size(), entry);
}

int CImage16::LoadPngFromMemory(const std::uint8_t* data, size_t size, std::string_view label) {
  DecodedPng png;
  std::string error;
  // Every decode failure maps to -1 here, out of memory included, unlike CImage, which returns -2.
  if (DecodePng(data, size, PngLayout::kGray16, png, error) != 0) {
    LogPngFailure(label, error);
    return -1;
  }
  if (!Create(png.width, png.height)) {
    LogPngFailure(label, "out of memory");
    return -1;
  }
  // The two bytes of each sample go in as they stand in the file (high byte first).
  std::memcpy(pixels.data(), png.bytes.data(), static_cast<size_t>(byteSize));
  name = std::string(label);
  return 0;
}

}  // namespace advrun
