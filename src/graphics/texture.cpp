/*
 * CTexture owns one renderer texture handle: Create releases any earlier texture before making the
 * new one, and on failure shows the game's caption for the renderer's last error and leaves the
 * texture invalid, which makes both uploads return -1. Release destroys the handle only when
 * valid, so it can be called repeatedly.
 */
#include "graphics/texture.h"

#include "graphics/graphics_context.h"
#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

// The game's words for each way texture creation fails.
const std::string& CaptionFor(render::TextureError error) {
  static const std::string kVideoMemory = Sjis("ビデオメモリーが足りない");
  static const std::string kMemory = Sjis("メモリ不足");
  static const std::string kFormat = Sjis("読み込めるフォーマットではない");
  static const std::string kNone;
  switch (error) {
    case render::TextureError::kOutOfVideoMemory:
      return kVideoMemory;
    case render::TextureError::kOutOfMemory:
      return kMemory;
    case render::TextureError::kInvalidCall:
      return kFormat;
    case render::TextureError::kNone:
      break;
  }
  return kNone;
}

}  // namespace

bool CTexture::Create(GraphicsContext& context, int w, int h, render::TextureFormat textureFormat) {
  Release();
  render::Renderer* target = context.Renderer();
  if (!target) return false;
  const render::TextureHandle created = target->CreateTexture(w, h, textureFormat);
  if (created == render::kNoTexture) {
    const std::string& caption = CaptionFor(target->LastTextureError());
    // kNone gives an empty caption, and then no message is shown.
    if (!caption.empty()) context.ShowMessage("", caption);
    return false;
  }
  renderer = target;
  handle = created;
  width = w;
  height = h;
  format = textureFormat;
  bytesPerPixel = render::BytesPerPixel(textureFormat);
  valid = true;
  return true;
}

int CTexture::Upload(const void* source) {
  if (!valid || !source) return -1;
  // Source rows are width times bytes per pixel apart: 100 pixels at 4 bytes give 400-byte rows.
  return renderer->UploadTexture(handle, source, width * bytesPerPixel) ? 0 : -1;
}

int CTexture::UploadRect(const void* source, int x, int y, int w, int h) {
  if (!valid || !source) return -1;
  // Here the pitch is the rectangle's own width, so the source holds just the rectangle, packed
  // row after row.
  return renderer->UploadTextureRect(handle, x, y, w, h, source, w * bytesPerPixel) ? 0 : -1;
}

void CTexture::Release() {
  if (valid && renderer) renderer->DestroyTexture(handle);
  renderer = nullptr;
  handle = render::kNoTexture;
  valid = false;
  width = height = bytesPerPixel = 0;
}

}  // namespace advrun
