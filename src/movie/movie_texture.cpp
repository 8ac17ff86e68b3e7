/*
 * Manages the two textures that a movie's pictures alternate between. Create sizes both to powers
 * of two and shows the player a result code when one cannot be made. ShowNext has a converter fill
 * the texture at writeIndex and, only on success, flips writeIndex so that GetDisplayTexture
 * returns the texture just written.
 */
#include "movie/movie_texture.h"

#include <cstdio>

#include "app/base/log.h"
#include "platform/window/message_box.h"

namespace advrun {
namespace {

// The result codes the player is shown when a texture cannot be made.
constexpr unsigned kOutOfVideoMemory = 0x8876017C;
constexpr unsigned kOutOfMemory = 0x8007000E;
constexpr unsigned kInvalidCall = 0x8876086C;

// Every other error, including the case of no renderer, maps to kInvalidCall.
unsigned ResultFor(render::TextureError error) {
  switch (error) {
    case render::TextureError::kOutOfVideoMemory:
      return kOutOfVideoMemory;
    case render::TextureError::kOutOfMemory:
      return kOutOfMemory;
    default:
      return kInvalidCall;
  }
}

}  // namespace

int MovieTextureSide(int size) {
  // Example: 640 goes 2, 4, ..., 512, 1024; any size of 2 or less gives 2.
  int side = 2;
  while (side < size) side *= 2;
  return side;
}

bool CMovieTexture::Create(GraphicsContext& graphics, int width, int height) {
  Release();
  videoWidth = width;
  videoHeight = height;
  textureWidth = MovieTextureSide(width);
  textureHeight = MovieTextureSide(height);
  char line[64];
  std::snprintf(line, sizeof(line), "movie texture size(%d x %d)", textureWidth, textureHeight);
  LogAt(kLogDetail, line, "CMovieTexture::SetMediaType", 0);
  for (CTexture& texture : textures_) {
    if (!texture.Create(graphics, textureWidth, textureHeight, render::TextureFormat::kXrgb8888)) {
      const render::Renderer* renderer = graphics.Renderer();
      ReportError("Could not create the D3DX texture!  hr=0x%x",
                  ResultFor(renderer ? renderer->LastTextureError()
                                     : render::TextureError::kInvalidCall));
      // Release drops any texture created before the one that failed.
      Release();
      return false;
    }
  }
  renderer_ = graphics.Renderer();
  // With writeIndex at 0, texture 1 is the display texture until the first picture is shown.
  writeIndex = 0;
  frameCount = 0;
  return true;
}

void CMovieTexture::Release() {
  for (CTexture& texture : textures_) texture.Release();
  renderer_ = nullptr;
}

bool CMovieTexture::ShowNext(render::TexelWriter convert) {
  const CTexture& target = textures_[writeIndex];
  if (!renderer_ || !target.IsValid() ||
      !renderer_->WriteTextureRect(target.Handle(), 0, 0, videoWidth, videoHeight, convert)) {
    return false;
  }
  writeIndex = 1 - writeIndex;
  ++frameCount;
  return true;
}

}  // namespace advrun
