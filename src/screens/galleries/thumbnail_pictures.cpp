/*
 * Builds the pictures shared by both galleries in one Load call: a thumbnail sheet, the backdrop
 * and a half-transparent black shadow sprite. It then marks them loaded, so later calls do nothing
 * until Release.
 */
#include "screens/galleries/thumbnail_pictures.h"

#include <cstdio>
#include <vector>

#include "screens/galleries/gallery_layout.h"
#include "storage/pack_file.h"

namespace advrun {

namespace {

constexpr char kLockedPicture[] = "CONFIG\\no_release.png";
// Both galleries log their picture failures under these words, as the game always did.
constexpr char kOwner[] = "CADV::CGMODE_Init";

}  // namespace

void ThumbnailPictures::Load(GraphicsContext& graphics, const GamePackages& packages,
                             const char* backdropName, const char* thumbnailFolder, int count) {
  if (loaded) return;
  namespace layout = gallery_layout;
  // Cell 0 comes from the system package; cells 1..count follow it in order.
  std::vector<TileSheet::Source> pictures = {{&packages.system, kLockedPicture}};
  char name[96];
  for (int n = 1; n <= count; ++n) {
    // n = 7 gives "<folder>\07.png"; from 100 on, the number takes three digits.
    std::snprintf(name, sizeof(name), "%s\\%02d.png", thumbnailFolder, n);
    pictures.push_back({&packages.thumb, name});
  }
  thumbnails.Load(graphics, pictures, layout::kThumbWidth, layout::kThumbHeight, kOwner);
  backdrop.Load(graphics, {{&packages.system, backdropName}}, 800, 600, kOwner);
  shadow.Init(0, 0, layout::kThumbWidth, layout::kThumbHeight);
  shadow.SetColor(0x000000);
  shadow.SetAlpha(128);
  loaded = true;
}

void ThumbnailPictures::Release() {
  thumbnails.Release();
  backdrop.Release();
  loaded = false;
}

}  // namespace advrun
