#pragma once
// What the drawing classes of this layer draw with: the renderer of the display, the depth every
// sprite is written at, and the record of the texture last bound through a sprite (so repeated
// draws with one texture bind it once). One context per display; it is handed to the drawing
// calls, never reached through a global.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/render/renderer.h"

namespace advrun {

class CTexture;

class GraphicsContext {
 public:
  // Shows a message box (text, caption); the shell installs the real one. Without one the message
  // goes to the log.
  using MessageBox = std::function<void(const std::string& text, const std::string& caption)>;

  explicit GraphicsContext(render::Renderer* renderer = nullptr) : renderer_(renderer) {}

  render::Renderer* Renderer() const { return renderer_; }
  void SetRenderer(render::Renderer* renderer) {
    renderer_ = renderer;
    currentTexture = render::kNoTexture;
  }

  // The z written into every sprite vertex; 0.9 after the game's resource initialisation.
  float spriteDepth = 0.9f;

  // Binds `texture` unless it is already the current one; null (or a texture without storage)
  // binds nothing and forgets the current texture. The record holds the renderer's handle, which
  // is never reused, so a texture released and created again is always bound afresh.
  void BindTexture(const CTexture* texture);
  // Binds nothing and forgets the current texture (lines and other untextured drawing).
  void UnbindTexture();
  render::TextureHandle CurrentTexture() const { return currentTexture; }
  // How often a texture was actually bound (for tests and benchmarks).
  std::uint64_t TextureBinds() const { return textureBinds; }

  // Sets a sprite blend mode: 0, 1 and 2 change the state, other values keep it.
  void SetBlendMode(int mode);
  // The blend state in force (what "keep previous" keeps).
  int BlendState() const { return blendState; }

  void SetMessageBox(MessageBox box) { messageBox_ = std::move(box); }
  void ShowMessage(const std::string& text, const std::string& caption) const;

 private:
  render::Renderer* renderer_;
  render::TextureHandle currentTexture = render::kNoTexture;
  std::uint64_t textureBinds = 0;
  int blendState = 0;
  MessageBox messageBox_;
};

}  // namespace advrun
