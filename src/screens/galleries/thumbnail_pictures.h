#pragma once
// The pictures the two thumbnail galleries (CG gallery, scene recollection) draw: their 800x600
// backdrop, the thumbnail sheet (cell 0 the locked picture, cell n thumbnail n) and the shadow
// laid under each thumbnail. Loaded once on the first entry, kept until release.
#include "graphics/sprite.h"
#include "screens/widgets/tile_sheet.h"

namespace advrun {

class GraphicsContext;
struct GamePackages;

struct ThumbnailPictures {
  // `thumbnailFolder` is "THUMB\CGMODE" or "THUMB\OMOIDEMODE"; thumbnails 1..count are read from
  // thumb.pkd as <folder>\<nn>.png. Does nothing when already loaded.
  void Load(GraphicsContext& graphics, const GamePackages& packages, const char* backdropName,
            const char* thumbnailFolder, int count);
  void Release();

  TileSheet backdrop;
  TileSheet thumbnails;
  CSprite shadow;
  bool loaded = false;
};

}  // namespace advrun
