/*
 * Turns region-mask pixels into region numbers 1-7. Load first empties the mask, so a failed read
 * leaves no mask, and RegionAt returns -1 until a mask loads.
 */
#include "script/clickable_regions.h"

namespace advrun {

int ClickableRegions::RegionOfColour(std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  // Half-transparent pixels never count: 0x8000FF00 gives 0 even though 0xFF00FF00 gives 2.
  if (alpha != 0 && alpha != 0xFF) return 0;
  switch (argb & 0xFFFFFF) {
    case 0xFF0000: return 1;
    case 0x00FF00: return 2;
    case 0x0000FF: return 3;
    case 0xFFFF00: return 4;
    case 0x00FFFF: return 5;
    case 0xFF00FF: return 6;
    case 0xFFFFFF: return 7;
    default: return 0;
  }
}

bool ClickableRegions::Load(const CPackFile& package, std::string_view name) {
  Clear();
  const std::string path = std::string(kFolder) + std::string(name);
  if (mask_.LoadPngFromPackage(path, package) != 0) return false;
  name_ = std::string(name);
  loaded_ = true;
  return true;
}

void ClickableRegions::Clear() {
  mask_.Free();
  name_.clear();
  loaded_ = false;
}

int ClickableRegions::RegionAt(int x, int y) const {
  // A pixel outside the mask is also -1, so a mask smaller than the frame leaves its margin
  // unclickable.
  if (!loaded_ || x < 0 || y < 0 || x >= mask_.width || y >= mask_.height) return -1;
  return RegionOfColour(mask_.Pixel(x, y));
}

}  // namespace advrun
