#pragma once
// A texture slot on the renderer: created empty at a fixed size and format, filled by whole or
// rectangle uploads from CPU pixels. The game releases its textures at shutdown, before the
// renderer goes; the destructor therefore leaves the renderer alone.
#include <cstdint>

#include "platform/render/renderer.h"

namespace advrun {

class GraphicsContext;

class CTexture {
 public:
  CTexture() = default;
  CTexture(const CTexture&) = delete;
  CTexture& operator=(const CTexture&) = delete;

  // Creates the texture. On failure the player is told why (the caption of the message box) and
  // false is returned.
  bool Create(GraphicsContext& context, int w, int h, render::TextureFormat format);
  // Copies the whole texture from `source` (rows of width x bytesPerPixel bytes). -1 when the slot
  // is not valid, else 0.
  int Upload(const void* source);
  // Copies h rows of w pixels (rows packed: w x bytesPerPixel bytes) to (x, y). -1 when the slot
  // is not valid or the rectangle does not lie inside the texture, else 0.
  int UploadRect(const void* source, int x, int y, int w, int h);
  void Release();

  render::TextureHandle Handle() const { return valid ? handle : render::kNoTexture; }
  bool IsValid() const { return valid; }

  int width = 0;
  int height = 0;
  bool valid = false;
  int bytesPerPixel = 0;
  render::TextureFormat format = render::TextureFormat::kArgb8888;

 private:
  render::Renderer* renderer = nullptr;
  render::TextureHandle handle = render::kNoTexture;
};

}  // namespace advrun
