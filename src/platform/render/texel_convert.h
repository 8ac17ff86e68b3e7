#pragma once
// Conversion of every texture format into 32-bit ARGB texels. Both backends store textures as
// ARGB8888 after this conversion, so they sample exactly the same values.
#include <cstdint>

#include "platform/render/renderer.h"

namespace advrun::render {

// Converts `h` rows of `w` pixels of `format` (rows `srcPitchBytes` apart) into ARGB words
// written `dstPitchPixels` apart. XRGB and RGB565 get alpha 255. Channel widths are widened with
// rounding (v * 255 / max), the way a GPU reads normalised values.
void ConvertToArgb8888(TextureFormat format, const void* src, int w, int h, int srcPitchBytes,
                       std::uint32_t* dst, int dstPitchPixels);

}  // namespace advrun::render
