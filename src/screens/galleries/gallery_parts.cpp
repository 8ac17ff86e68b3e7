/*
 * Loads the shared gallery sprite sheet into one 256x256 texture and cuts fixed regions of it into
 * sprites for the back button, the page tabs and the four sound-room buttons, each with a normal
 * and a lit cell. Load fills the texture once and sets loaded_. CreateDeviceResources and
 * ReleaseDeviceResources handle the font and the dashed line across device resets, while Release
 * drops everything so that the next Load starts over. The draw methods only pick a cell and place
 * it, drawing it opaque with a tint.
 */
#include "screens/galleries/gallery_parts.h"

#include <string>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/image.h"
#include "platform/core/text/encoding.h"
#include "screens/galleries/gallery_layout.h"

namespace advrun {
namespace {

constexpr char kPartsPicture[] = "SYSTEM\\gallery_parts.png";
constexpr int kSide = 256;

// Texture coordinates are pixel positions divided by the sheet side: the lit play button at (160,
// 128), 96x64, maps to u 0.625-1.0 and v 0.5-0.75.
void Cut(CSprite& sprite, const CTexture* texture, int x, int y, int w, int h) {
  constexpr float kSideF = static_cast<float>(kSide);
  sprite.Setup(0, 0, static_cast<float>(w), static_cast<float>(h), x / kSideF, y / kSideF,
               (x + w) / kSideF, (y + h) / kSideF, texture);
}

void DrawAt(GraphicsContext& graphics, CSprite& sprite, float x, float y, std::uint32_t tint) {
  sprite.SetColor(tint);
  sprite.SetAlpha(255);
  sprite.SetBlendMode(0);
  sprite.Draw(graphics, x, y, sprite.w, sprite.h);
}

}  // namespace

void GalleryParts::Load(GraphicsContext& graphics, const CPackFile& systemPackage) {
  if (loaded_) return;
  // When the texture cannot be created no picture is read, yet the sprites below are still cut.
  if (texture_.Create(graphics, kSide, kSide, render::TextureFormat::kArgb8888)) {
    CImage picture;
    picture.Create(kSide, kSide);
    // A picture of the wrong size is refused and replaced with a freshly created 256x256 one, so
    // the upload gets a buffer of the texture's size.
    if (picture.LoadPngFromPackage(kPartsPicture, systemPackage) == 0 &&
        (picture.width != kSide || picture.height != kSide)) {
      LogLine(kLogError, std::string(kPartsPicture) + " is not 256x256; not shown");
      picture.Create(kSide, kSide);
    }
    texture_.Upload(picture.GetPixels());
  }
  Cut(back_[0], &texture_, 0, 0, 64, 64);
  Cut(back_[1], &texture_, 64, 0, 64, 64);
  Cut(tab_, &texture_, 0, 64, 32, 32);
  Cut(sound_[kPrevious][0], &texture_, 0, 128, 32, 64);
  Cut(sound_[kPrevious][1], &texture_, 32, 128, 32, 64);
  Cut(sound_[kPlay][0], &texture_, 64, 128, 96, 64);
  Cut(sound_[kPlay][1], &texture_, 160, 128, 96, 64);
  Cut(sound_[kStop][0], &texture_, 0, 192, 96, 64);
  Cut(sound_[kStop][1], &texture_, 96, 192, 96, 64);
  Cut(sound_[kNext][0], &texture_, 192, 192, 32, 64);
  Cut(sound_[kNext][1], &texture_, 224, 192, 32, 64);
  // The line needs a renderer; if CreateDeviceResources ran before one existed, the line is made
  // here instead, and not twice when it already exists.
  if (!line_.IsCreated() && graphics.Renderer() != nullptr) line_.Create(3.0f, 0.5f, graphics);
  loaded_ = true;
}

void GalleryParts::CreateDeviceResources(GraphicsContext& graphics) {
  font_.Create(graphics, 16, false, false, Sjis("ＭＳ Ｐゴシック"));
  // The device resources may be made before the renderer is handed over; Load makes it then.
  if (graphics.Renderer() != nullptr) line_.Create(3.0f, 0.5f, graphics);
}

void GalleryParts::ReleaseDeviceResources() {
  font_.Release();
  line_.Release();
}

void GalleryParts::Release() {
  ReleaseDeviceResources();
  texture_.Release();
  loaded_ = false;
}

void GalleryParts::DrawBack(GraphicsContext& graphics, bool lit) {
  DrawAt(graphics, back_[lit ? 1 : 0], gallery_layout::kBackX, gallery_layout::kBackY, 0xFFFFFF);
}

void GalleryParts::DrawTab(GraphicsContext& graphics, int count, int i, std::uint32_t tint) {
  // Tabs past the eighth picture repeat the last one.
  const int picture = i < kTabPictures ? i : kTabPictures - 1;
  // Each tab picture is a 32-pixel column: i = 10 clamps to picture 7, giving u 0.875 to 1.0 on
  // the single tab_ sprite, whose u range is rewritten on every call.
  const float u = static_cast<float>(32 * picture) / kSide;
  tab_.uLeft = u;
  tab_.uRight = u + 32.0f / kSide;
  const Rect r = gallery_layout::TabRect(count, i);
  DrawAt(graphics, tab_, static_cast<float>(r.left), static_cast<float>(r.top), tint);
}

void GalleryParts::DrawSoundButton(GraphicsContext& graphics, int button, float x, float y,
                                   bool lit) {
  // Only the four rows of sound_ exist, so any other value draws nothing.
  if (button < 0 || button > kNext) return;
  DrawAt(graphics, sound_[button][lit ? 1 : 0], x, y, 0xFFFFFF);
}

void GalleryParts::DrawSelection(GraphicsContext& graphics, float x0, float y0, float x1,
                                 float y1, std::uint32_t colour, std::uint32_t elapsedMs) {
  if (!line_.IsCreated()) return;
  // Five points, with the first repeated at the end, so the polyline closes the rectangle.
  const PointF frame[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  // The line is drawn with no texture bound.
  graphics.UnbindTexture();
  line_.DrawLines(graphics, frame, 5, colour, elapsedMs);
}

}  // namespace advrun
