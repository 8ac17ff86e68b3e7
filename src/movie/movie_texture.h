#pragma once
// CMovieTexture: where the movie's pictures land. Two textures of the smallest power-of-two size
// that holds the picture; each new picture is written into the one not on display, and only then
// does that one become the display texture, so the screen never shows half a picture.
#include <cstdint>
#include <vector>

#include "graphics/graphics_context.h"
#include "graphics/texture.h"

namespace advrun {

class CMovieTexture {
 public:
  // Creates both textures for a videoWidth x videoHeight picture and logs their size. On failure
  // the player is told ("Could not create the D3DX texture!  hr=0x%x") and false is returned.
  bool Create(GraphicsContext& graphics, int videoWidth, int videoHeight);
  void Release();

  // The buffer the next picture is converted into (videoWidth x videoHeight, 32-bit, rows top
  // first, Pitch() bytes apart).
  std::uint32_t* Staging() { return staging_.data(); }
  // The picture last committed (what the display texture holds).
  const std::uint32_t* Shown() const { return staging_.data(); }
  int Pitch() const { return videoWidth * 4; }
  // Uploads the staged picture into the texture not on display, then shows it.
  void CommitStaging();

  const CTexture* GetDisplayTexture() const { return &textures_[1 - writeIndex]; }

  int videoWidth = 0;
  int videoHeight = 0;
  int textureWidth = 0;
  int textureHeight = 0;
  int writeIndex = 0;
  std::uint64_t frameCount = 0;

 private:
  CTexture textures_[2];
  std::vector<std::uint32_t> staging_;
};

// The smallest power of two, from 2 on, that is at least `size`.
int MovieTextureSide(int size);

}  // namespace advrun
