#include "screens/title/title_menu_pictures.h"

#include <algorithm>

#include "graphics/graphics_context.h"

namespace advrun {
namespace {

// The texture is a power of two tall; the caption fills its top 48 rows.
constexpr int kTextureHeight = 64;

}  // namespace

std::string TitleMenuPictures::EntryName(int item) {
  return "SYSTEM\\TITLE\\" + std::to_string(item) + ".png";
}

void TitleMenuPictures::Load(GraphicsContext& graphics, const CPackFile& systemPackage) {
  for (int i = 0; i < kItems; ++i) {
    CTexture& texture = textures_[static_cast<std::size_t>(i)];
    loaded_[static_cast<std::size_t>(i)] = false;
    if (!texture.IsValid() &&
        !texture.Create(graphics, kWidth, kTextureHeight, render::TextureFormat::kArgb8888)) {
      continue;
    }
    if (buffer_.LoadPngFromPackage(EntryName(i), systemPackage) != 0) continue;
    // Copied through a picture of the texture's size, so a caption of another size never makes
    // the upload read outside the decoded picture.
    CImage fitted;
    if (!fitted.Create(kWidth, kTextureHeight)) continue;
    fitted.Blit(buffer_, 0, 0, std::min(buffer_.width, kWidth), std::min(buffer_.height, kHeight),
                0, 0);
    loaded_[static_cast<std::size_t>(i)] = texture.Upload(fitted.GetPixels()) == 0;
  }
  buffer_.Free();
}

void TitleMenuPictures::Release() {
  for (CTexture& texture : textures_) texture.Release();
  loaded_.fill(false);
}

void TitleMenuPictures::Draw(GraphicsContext& graphics, int index, int x, int y, bool highlighted) {
  if (index < 0 || index >= kItems || !loaded_[static_cast<std::size_t>(index)]) return;
  const float v = static_cast<float>(kHeight) / kTextureHeight;
  sprite_.Setup(static_cast<float>(x), static_cast<float>(y), kWidth, kHeight, 0, 0, 1, v,
                &textures_[static_cast<std::size_t>(index)]);
  sprite_.SetColor(highlighted ? 0xFFFFFF : kTint);
  sprite_.SetBlendMode(highlighted ? 0 : 3);
  sprite_.Draw(graphics, sprite_.x, sprite_.y, sprite_.w, sprite_.h);
}

}  // namespace advrun
