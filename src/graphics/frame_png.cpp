/*
 * Reads the renderer's finished frame back and writes it as a PNG file.
 */
#include "graphics/frame_png.h"

#include <vector>

#include "graphics/png_writer.h"
#include "platform/render/renderer.h"

namespace advrun {

bool WriteFramePng(render::Renderer& renderer, const std::string& path) {
  std::vector<std::uint32_t> argb;
  // A read-back of any length other than kFrameWidth x kFrameHeight pixels is refused before
  // encoding.
  if (!renderer.ReadFrame(argb) ||
      argb.size() != static_cast<size_t>(render::kFrameWidth) * render::kFrameHeight) {
    return false;
  }
  return WritePngFile(path,
                      EncodePngArgb(render::kFrameWidth, render::kFrameHeight, argb.data(), false));
}

}  // namespace advrun
