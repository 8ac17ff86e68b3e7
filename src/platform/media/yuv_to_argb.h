#pragma once
// Colour conversion of the movies' pictures: 4:2:0 planar YUV with the BT.601 limited-range
// coding of MPEG-1 (Y 16..235, chroma centred on 128) into 32-bit 0xFFRRGGBB texels. Every picture
// of a movie is converted into a texture while the game waits for it, so on x86 the conversion runs
// 16 (SSE2) or 32 (AVX2) pixels at a time, fast enough that writing the texels is nearly all its
// cost. Every path computes in the same 16-bit fixed point and gives identical texels.
#include <cstdint>

namespace advrun::media {

struct Yuv420Picture {
  const std::uint8_t* y = nullptr;  // width x height luma, rows yPitch bytes apart
  const std::uint8_t* u = nullptr;  // ceil(width / 2) x ceil(height / 2) chroma, rows chromaPitch
  const std::uint8_t* v = nullptr;  // bytes apart (u and v alike)
  int yPitch = 0;
  int chromaPitch = 0;
  int width = 0;
  int height = 0;
};

// Whether this machine has a SIMD path (without one, swscale is the faster choice).
bool HasFastYuv420Conversion();

// Converts `picture` into `pixels` (rows `pitchBytes` apart); each chroma sample colours the 2x2
// luma pixels it covers. Uses the fastest path the machine has.
void ConvertYuv420ToArgb(const Yuv420Picture& picture, std::uint32_t* pixels, int pitchBytes);

// The same one pixel at a time: the reference the SIMD paths must equal (and the path of a machine
// without one).
void ConvertYuv420ToArgbPortable(const Yuv420Picture& picture, std::uint32_t* pixels,
                                 int pitchBytes);

}  // namespace advrun::media
