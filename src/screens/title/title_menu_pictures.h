#pragma once
// The seven captions of the title menu, SYSTEM\TITLE\0.png .. 6.png (256x48 each), each in a
// texture of its own, drawn at the item's place in white (the item under the cursor) or tinted.
#include <array>
#include <string>

#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class TitleMenuPictures {
 public:
  static constexpr int kItems = 7;
  static constexpr int kWidth = 256;
  static constexpr int kHeight = 48;
  // The items that are not under the cursor.
  static constexpr std::uint32_t kTint = 0xCCCC55;

  // (Re)loads the seven pictures. A missing or damaged picture is logged by the decoder and
  // leaves its item blank; a picture of another size is cut or padded to 256x48.
  void Load(GraphicsContext& graphics, const CPackFile& systemPackage);
  void Release();
  // The entry of item `item`'s picture, SYSTEM\TITLE\<item>.png.
  static std::string EntryName(int item);

  // Item `index` with its top-left corner at (x, y). The highlighted item is drawn white with
  // normal blending; the others in the tint, keeping the blend state of the previous draw.
  void Draw(GraphicsContext& graphics, int index, int x, int y, bool highlighted);

 private:
  std::array<CTexture, kItems> textures_;
  std::array<bool, kItems> loaded_{};
  CImage buffer_;
  CSprite sprite_;
};

}  // namespace advrun
