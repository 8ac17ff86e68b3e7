#pragma once
// The one drawing interface of the engine. Everything on screen is a quad of four pre-transformed
// vertices drawn as a triangle strip into an 800x600 frame. Two backends implement it and must
// agree to within 1 per channel on the same frame: an exact CPU backend (headless runs, tests,
// screenshots) and an OpenGL 3.3 core backend (players). Both are used from the main thread only.
//
// Pixel rules shared by both backends:
// - pixel centres sit at integer + 0.5 after the -0.5 shift the callers apply, so a quad placed at
//   X - 0.5 .. X + W - 0.5 covers exactly pixels X .. X + W - 1 (a pixel is covered when its
//   integer coordinate lies inside, top-left fill rule);
// - point sampling; texture x diffuse per channel (diffuse alone without texture); specular and
//   rhw are carried but ignored;
// - blend modes 0 normal (src alpha, 1 - src alpha), 1 shadow (zero, 1 - src alpha), 2 additive
//   (src alpha, one); any other value keeps the state of the previous draw;
// - depth test less-or-equal with writes on, switchable; cleared to 1.0 each frame;
// - the frame has no destination alpha (read-back alpha is always 255).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/texel_writer.h"

namespace advrun::render {

inline constexpr int kFrameWidth = 800;
inline constexpr int kFrameHeight = 600;

// One corner of a quad; the layout is the game's 32-byte pre-transformed vertex.
struct Vertex {
  float x = 0, y = 0, z = 0, rhw = 1;
  std::uint32_t diffuse = 0xFFFFFFFF;  // ARGB
  std::uint32_t specular = 0;          // ignored when drawing
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 32);

// Corner order of a quad strip: top-left, top-right, bottom-left, bottom-right (triangles 0-1-2
// and 1-2-3, as a D3D triangle strip of two primitives).
using Quad = Vertex[4];

enum class TextureFormat {
  kArgb8888,  // 32-bit 0xAARRGGBB, little-endian bytes B G R A
  kXrgb8888,  // as above, alpha ignored (sampled as 255)
  kArgb4444,  // 16-bit
  kRgb565,    // 16-bit, alpha 255
  kArgb1555,  // 16-bit
};

// Bytes per pixel of a format (4 or 2).
int BytesPerPixel(TextureFormat format);

// A texture of one renderer; 0 means "none". Handles are never reused within one renderer, so a
// remembered handle can never silently name a newer texture.
using TextureHandle = std::uint32_t;
inline constexpr TextureHandle kNoTexture = 0;

// Why the last CreateTexture failed, so the caller can tell the player in the game's words.
enum class TextureError {
  kNone,
  kOutOfVideoMemory,  // the GPU refused the storage
  kOutOfMemory,       // host memory ran out
  kInvalidCall,       // size or format the renderer cannot make
};

// Counters of the frame since the last BeginFrame.
struct FrameStats {
  std::uint32_t quads = 0;
  std::uint32_t drawCalls = 0;  // backend draw submissions (the GL backend batches quads)
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Textures. Create returns kNoTexture when the size or format cannot be had (the caller
  // reports it). Pixels start zeroed. Sizes are limited to 1..4096 on each side.
  virtual TextureHandle CreateTexture(int width, int height, TextureFormat format) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;
  // The reason of the last CreateTexture failure (kNone after a success).
  virtual TextureError LastTextureError() const = 0;
  // Whole upload: `height` rows of `width` pixels, `pitchBytes` apart in `pixels`. False for an
  // unknown handle.
  virtual bool UploadTexture(TextureHandle texture, const void* pixels, int pitchBytes) = 0;
  // Rectangle upload at (x, y) of size w x h; rows `pitchBytes` apart. False for an unknown handle
  // or a rectangle not inside the texture (nothing is copied then).
  virtual bool UploadTextureRect(TextureHandle texture, int x, int y, int w, int h,
                                 const void* pixels, int pitchBytes) = 0;
  // Fills the rectangle at (x, y) of size w x h in place: `writer` is handed the rectangle's
  // texels as the renderer stores them (32-bit ARGB, rows `pitchBytes` apart) and writes every
  // one of them, alpha 255 in a format without alpha. This spares the copy an upload makes of
  // pixels that were produced only to be uploaded (a movie's pictures). Only for the 32-bit
  // formats. False, with `writer` not called, for an unknown handle, a 16-bit format or a
  // rectangle not inside the texture; false too when the writer reports that it failed (the
  // rectangle's texels are then undefined).
  virtual bool WriteTextureRect(TextureHandle texture, int x, int y, int w, int h,
                                TexelWriter writer) = 0;

  // Draw state, kept until changed.
  virtual void SetTexture(TextureHandle texture) = 0;  // kNoTexture: untextured quads
  virtual void SetBlendMode(int mode) = 0;             // 0, 1, 2; other values keep the state
  virtual void SetDepthTest(bool enabled) = 0;         // on after creation

  // Draws one quad with the current state.
  virtual void DrawQuad(const Quad& quad) = 0;

  // Frame. BeginFrame resets the stats; the draw state (texture, blend, depth switch) carries
  // over from frame to frame like device state, so a "keep previous" blend or a remembered
  // texture binding stays true across frames. Clear fills colour (ARGB, alpha ignored) and depth;
  // EndFrame finishes the drawing; Present shows the frame (nothing for the CPU backend).
  virtual void BeginFrame() = 0;
  virtual void Clear(std::uint32_t argb, float depth = 1.0f) = 0;
  virtual void EndFrame() = 0;
  virtual void Present() = 0;

  // The frame as drawn so far (valid in the middle of a frame too: pending draws are finished
  // first): 800 x 600 ARGB values, top row first, alpha 255. False when it cannot be read.
  virtual bool ReadFrame(std::vector<std::uint32_t>& argb) = 0;

  virtual FrameStats Stats() const = 0;

  // Window backends only: maps a pointer position in window coordinates to frame pixels
  // (the frame is letterboxed into the window). Returns false when the point falls on the
  // borders (the position is then clamped into the frame). The CPU backend is the identity.
  virtual bool WindowToFrame(int windowX, int windowY, int& frameX, int& frameY) const {
    frameX = windowX;
    frameY = windowY;
    return windowX >= 0 && windowY >= 0 && windowX < kFrameWidth && windowY < kFrameHeight;
  }
  // Window backends only: the window's client size changed (in window coordinates).
  virtual void OnWindowResized(int width, int height) {
    (void)width;
    (void)height;
  }
};

// The exact CPU backend; needs no display.
std::unique_ptr<Renderer> CreateSoftRenderer();

}  // namespace advrun::render
