#include "app/system_resources.h"

#include <algorithm>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "storage/pack_file.h"

namespace advrun {

void SystemResources::PrepareSharedSprites(GraphicsContext& graphics) {
  for (CSprite* sprite : {&blackSprite, &whiteSprite, &plainSprite}) {
    sprite->Init(0, 0, 8, 8);
    sprite->SetDevice(&graphics);
  }
  blackSprite.SetColor(0x000000);
  whiteSprite.SetColor(0xFFFFFF);
}

std::string SystemResources::SystexEntry(int number) {
  return "SYSTEM\\systex" + std::to_string(number) + ".png";
}

void SystemResources::LoadSystemTextures(GraphicsContext& graphics,
                                         const CPackFile& systemPackage) {
  for (CTexture& texture : systemTextures) {
    texture.Create(graphics, kSystemTextureSize, kSystemTextureSize,
                   render::TextureFormat::kArgb8888);
  }
  for (int number = 1; number <= kLoadedSystexCount; ++number) {
    const std::string name = SystexEntry(number);
    if (imageBuffer.LoadPngFromPackage(name, systemPackage) != 0) continue;
    CTexture& texture = systemTextures[number - 1];
    if (imageBuffer.width == kSystemTextureSize && imageBuffer.height == kSystemTextureSize) {
      texture.Upload(imageBuffer.GetPixels());
      continue;
    }
    // The texture is filled by one block copy of its own size: a picture of another size is
    // copied through a buffer of the texture's size (cut, or padded with transparent pixels) so
    // the copy never reads past the picture.
    LogLine(kLogError, name + ": not 256x256; cut to the texture");
    CImage fitted;
    if (!fitted.Create(kSystemTextureSize, kSystemTextureSize)) continue;
    fitted.Blit(imageBuffer, 0, 0, std::min(imageBuffer.width, kSystemTextureSize),
                std::min(imageBuffer.height, kSystemTextureSize), 0, 0);
    texture.Upload(fitted.GetPixels());
  }
}

void SystemResources::Release() {
  for (CTexture& texture : systemTextures) texture.Release();
  imageBuffer.Free();
}

}  // namespace advrun
