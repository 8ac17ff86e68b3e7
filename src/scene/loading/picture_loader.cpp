/*
 * Loads PNG entries into the scene's background screens and character buffers. Each load first
 * compares the name with the one the target last loaded; otherwise it decodes through
 * ReadPngIntoTiles into the scratch decodePages_ and uploads. times_ is stamped at read start,
 * read end, upload start and upload end, and messages are logged under the loader names below.
 */
#include "scene/loading/picture_loader.h"

#include <vector>

#include "app/base/log.h"
#include "graphics/image.h"
#include "graphics/picture_decode_ahead.h"
#include "platform/core/text/encoding.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

constexpr char kBackgroundLoader[] = "CADV::SubBGLoadFromPNG";
constexpr char kCharacterLoader[] = "CADV::SubChrLoadFromPNG";

// Reads the entry and decodes it into `pages` laid out for `grid`. False when the entry is missing
// or the picture cannot be decoded (the decoder has logged why). A picture decoded ahead (the
// title's, at start-up) is only cut into the pages.
bool ReadPngIntoTiles(const CPackFile& package, std::string_view name, const TileGrid& grid,
                      TilePages& pages) {
  CImage ahead;
  int result = 0;
  if (PictureDecodeAhead::Instance().Take(package, name, ahead, result)) {
    // A nonzero result means the decode ahead failed, and the entry is not read again.
    if (result != 0) return false;
    pages = CutIntoTilePages(ahead.GetPixels(), ahead.width, ahead.height, grid.Columns(),
                             grid.Rows());
    return true;
  }
  std::vector<std::uint8_t> bytes;
  if (!package.ReadEntry(name, bytes)) return false;
  return DecodePngIntoTilePages(bytes.data(), bytes.size(), name, grid.Columns(), grid.Rows(),
                                pages) == 0;
}

}  // namespace

void PictureLoader::AllTimesNow() {
  const std::uint64_t now = Now();
  // A cache hit stamps all four times alike, so it shows zero read and upload time.
  times_ = {now, now, now, now};
}

bool PictureLoader::SubBGLoadFromPNG(SceneLayers& layers, int screen, std::string_view name,
                                     bool storyMode) {
  if (screen < 0 || screen > 1) return false;
  BackgroundScreens& bg = layers.background;
  // Only story mode may reuse the picture the screen last loaded.
  if (storyMode && bg.lastLoaded[screen] == name) {
    LogLine(kLogDetail, "@bg_load PNG load cache.");
    AllTimesNow();
    return true;
  }
  times_.readStart = Now();
  // Names containing SYSTEM come from the system package; all others come from the background one.
  const bool system = name.find("SYSTEM") != std::string_view::npos;
  TileGrid& grid = bg.screens[static_cast<std::size_t>(screen)];
  TilePages& picture = screenPages_[static_cast<std::size_t>(screen)];
  const bool decoded =
      ReadPngIntoTiles(system ? packages_.system : packages_.bg, name, grid, decodePages_);
  // The swap keeps the screen's newest good pages in screenPages_; on failure the earlier ones
  // stay and are uploaded again below.
  if (decoded) picture.swap(decodePages_);
  bg.lastLoaded[screen] = std::string(name);
  if (!decoded) {
    static const std::string kFailed = Sjis("指定されたファイル %s のロードに失敗");
    std::string message = kFailed;
    message.replace(message.find("%s"), 2, name);
    LogAt(kLogError, message, kBackgroundLoader, 0);
  }
  times_.readEnd = times_.uploadStart = Now();
  // This is empty only when this screen has never decoded a picture, and in that case the grid is
  // cleared.
  if (!picture.empty()) {
    grid.Upload(picture);
  } else {
    grid.Clear();
  }
  times_.uploadEnd = Now();
  LogLine(kLogDetail, "@bg_load load time. " +
                          std::to_string(times_.uploadEnd - times_.readStart));
  return decoded;
}

bool PictureLoader::SubChrLoadFromPNG(SceneLayers& layers, int slot, int buffer,
                                      std::string_view name) {
  if (slot < 0 || slot >= kCharacterSlots || buffer < 0 || buffer > 1) return false;
  CharacterSlot& s = layers.characters[static_cast<std::size_t>(slot)];
  if (s.lastLoaded[buffer] == name) {
    LogAt(kLogDetail, "@chr_load PNG load cache.", kCharacterLoader, 0);
    AllTimesNow();
    return true;
  }
  times_.readStart = Now();
  TileGrid& grid = s.buffers[static_cast<std::size_t>(buffer)];
  // On failure the buffer and its noted name stay as they were, so the old picture still shows.
  if (!ReadPngIntoTiles(packages_.chr, name, grid, decodePages_)) {
    LogAt(kLogError, "PNG Load failed. -> " + std::string(name), kCharacterLoader, 0);
    times_.readEnd = times_.uploadStart = times_.uploadEnd = Now();
    return false;
  }
  s.lastLoaded[buffer] = std::string(name);
  times_.readEnd = times_.uploadStart = Now();
  // Character pictures are not kept per buffer: decodePages_ is reused by the next load.
  grid.Upload(decodePages_);
  times_.uploadEnd = Now();
  return true;
}

}  // namespace advrun
