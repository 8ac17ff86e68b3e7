/*
 * Moves a thumbnail between the frame, its BMP canvas and a slot texture. CaptureThumbnail fills
 * the canvas from a live frame. ThumbnailTexturePixels turns a canvas read back from its file into
 * a texture image.
 */
#include "screens/save_load/save_thumbnail.h"

#include <cstring>

#include "platform/render/renderer.h"

namespace advrun {

void CaptureThumbnail(const std::vector<std::uint32_t>& frame, CDIB* canvas) {
  canvas->CreateCanvas(kThumbnailWidth, kThumbnailHeight);
  const std::size_t frameSize = static_cast<std::size_t>(render::kFrameWidth) * render::kFrameHeight;
  // With a frame of any other size, the canvas is left black.
  if (frame.size() != frameSize) return;
  for (int k = 0; k < kThumbnailHeight; ++k) {
    // Thumbnail row k reads frame row 5k, and pixel j reads column 5j; pixel (10,3), for example,
    // comes from frame (50,15).
    const std::uint32_t* row = frame.data() + static_cast<std::size_t>(k) * kThumbnailStep *
                                                  render::kFrameWidth;
    for (int j = 0; j < kThumbnailWidth; ++j) {
      canvas->SetStoredPixel(j, k, row[j * kThumbnailStep] & 0x00FFFFFFu);
    }
  }
}

std::vector<std::uint32_t> ThumbnailTexturePixels(const CDIB& canvas) {
  if (canvas.Width() != kThumbnailWidth || canvas.Height() != kThumbnailHeight) return {};
  std::vector<std::uint32_t> pixels(
      static_cast<std::size_t>(kThumbnailTextureSize) * kThumbnailTextureSize, 0);
  for (int k = 0; k < kThumbnailHeight; ++k) {
    for (int j = 0; j < kThumbnailWidth; ++j) {
      pixels[static_cast<std::size_t>(k) * kThumbnailTextureSize + j] = canvas.StoredPixel(j, k);
    }
  }
  return pixels;
}

}  // namespace advrun
