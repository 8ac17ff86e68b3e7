/*
 * Keeps the renderer's texture and blend state in step with the context's record, so a bind is
 * skipped when the handle is already current, and sends messages to the installed box or, without
 * one, to the log.
 */
#include "graphics/graphics_context.h"

#include "app/base/log.h"
#include "graphics/texture.h"

namespace advrun {

void GraphicsContext::BindTexture(const CTexture* texture) {
  const render::TextureHandle handle = texture ? texture->Handle() : render::kNoTexture;
  if (handle == render::kNoTexture) {
    UnbindTexture();
    return;
  }
  // A context without a renderer records nothing, so once a renderer is set the texture is still
  // bound for real.
  if (handle == currentTexture || !renderer_) return;
  renderer_->SetTexture(handle);
  currentTexture = handle;
  ++textureBinds;
}

void GraphicsContext::UnbindTexture() {
  if (renderer_) renderer_->SetTexture(render::kNoTexture);
  currentTexture = render::kNoTexture;
}

void GraphicsContext::SetBlendMode(int mode) {
  if (mode < 0 || mode > 2) return;
  blendState = mode;
  if (renderer_) renderer_->SetBlendMode(mode);
}

void GraphicsContext::ShowMessage(const std::string& text, const std::string& caption) const {
  if (messageBox_) {
    messageBox_(text, caption);
  } else {
    LogLine(kLogError, caption + text);
  }
}

}  // namespace advrun
