#pragma once
// The pieces the gallery screens share, cut from SYSTEM\gallery_parts.png (256x256): the back
// button (normal at (0, 0), lit at (64, 0), 64x64 each), the page tabs (32x32 at (32i, 64) for
// pages 1-8, white so that a tint colours them), and the sound room's buttons (previous 32x64 at
// (0, 128) and lit (32, 128); play 96x64 at (64, 128) and lit (160, 128); stop 96x64 at (0, 192)
// and lit (96, 192); next 32x64 at (192, 192) and lit (224, 192)). Also the dashed selection
// frame and the small font of the counters and titles.
#include <cstdint>

#include "graphics/direct_line.h"
#include "graphics/sprite.h"
#include "graphics/text_font.h"
#include "graphics/texture.h"

namespace advrun {

class CPackFile;
class GraphicsContext;

class GalleryParts {
 public:
  enum SoundButton : int { kPrevious = 0, kPlay = 1, kStop = 2, kNext = 3 };
  static constexpr int kTabPictures = 8;

  // The picture and the sprites; once per run (again after Release).
  void Load(GraphicsContext& graphics, const CPackFile& systemPackage);
  // The font and the line (made again after each device reset).
  void CreateDeviceResources(GraphicsContext& graphics);
  void ReleaseDeviceResources();
  void Release();

  void DrawBack(GraphicsContext& graphics, bool lit);
  // Tab i at its place among `count` tabs, tinted.
  void DrawTab(GraphicsContext& graphics, int count, int i, std::uint32_t tint);
  void DrawSoundButton(GraphicsContext& graphics, int button, float x, float y, bool lit);
  // The dashed frame through the rectangle's corners; the dashes move with `elapsedMs`.
  void DrawSelection(GraphicsContext& graphics, float x0, float y0, float x1, float y1,
                     std::uint32_t colour, std::uint32_t elapsedMs);

  CTextFont& Font() { return font_; }

 private:
  CTexture texture_;
  CSprite back_[2];
  CSprite tab_;
  CSprite sound_[4][2];
  CDirectLine line_;
  CTextFont font_;
  bool loaded_ = false;
};

}  // namespace advrun
