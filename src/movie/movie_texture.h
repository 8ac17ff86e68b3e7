#pragma once
// CMovieTexture: where the movie's pictures land. Two textures of the smallest power-of-two size
// that holds the picture; each new picture is converted straight into the one not on display (no
// copy of it is kept elsewhere), and only then does that one become the display texture, so the
// screen never shows half a picture.
#include <cstdint>

#include "graphics/graphics_context.h"
#include "graphics/texture.h"

namespace advrun {

class CMovieTexture {
 public:
  // Creates both textures for a videoWidth x videoHeight picture and logs their size. On failure
  // the player is told ("Could not create the D3DX texture!  hr=0x%x") and false is returned.
  bool Create(GraphicsContext& graphics, int videoWidth, int videoHeight);
  void Release();

  // Has `convert` write the next picture (videoWidth x videoHeight, 32-bit 0xFFRRGGBB, rows top
  // first) into the texture not on display, where it is handed that texture's texels and their
  // pitch in bytes, then shows that texture. False, with the display texture left as it was, when
  // the texture cannot be written or `convert` fails.
  bool ShowNext(render::TexelWriter convert);

  const CTexture* GetDisplayTexture() const { return &textures_[1 - writeIndex]; }

  int videoWidth = 0;
  int videoHeight = 0;
  int textureWidth = 0;
  int textureHeight = 0;
  int writeIndex = 0;
  std::uint64_t frameCount = 0;

 private:
  CTexture textures_[2];
  render::Renderer* renderer_ = nullptr;  // the renderer the textures belong to
};

// The smallest power of two, from 2 on, that is at least `size`.
int MovieTextureSide(int size);

}  // namespace advrun
