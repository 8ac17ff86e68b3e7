#include "scene/loading/picture_loader.h"

#include <vector>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

constexpr char kBackgroundLoader[] = "CADV::SubBGLoadFromPNG";
constexpr char kCharacterLoader[] = "CADV::SubChrLoadFromPNG";

bool ReadPng(const CPackFile& package, std::string_view name, CImage& image) {
  std::vector<std::uint8_t> bytes;
  if (!package.ReadEntry(name, bytes)) return false;
  return image.LoadPngFromMemory(bytes.data(), bytes.size(), name) == 0;
}

}  // namespace

void PictureLoader::AllTimesNow() {
  const std::uint64_t now = Now();
  times_ = {now, now, now, now};
}

bool PictureLoader::SubBGLoadFromPNG(SceneLayers& layers, int screen, std::string_view name,
                                     bool storyMode) {
  if (screen < 0 || screen > 1) return false;
  BackgroundScreens& bg = layers.background;
  if (storyMode && bg.lastLoaded[screen] == name) {
    LogLine(kLogDetail, "@bg_load PNG load cache.");
    AllTimesNow();
    return true;
  }
  times_.readStart = Now();
  const bool system = name.find("SYSTEM") != std::string_view::npos;
  CImage& picture = screenPictures_[static_cast<std::size_t>(screen)];
  const bool decoded = ReadPng(system ? packages_.system : packages_.bg, name, picture);
  bg.lastLoaded[screen] = std::string(name);
  if (!decoded) {
    static const std::string kFailed = Sjis("指定されたファイル %s のロードに失敗");
    std::string message = kFailed;
    message.replace(message.find("%s"), 2, name);
    LogAt(kLogError, message, kBackgroundLoader, 0);
  }
  times_.readEnd = times_.uploadStart = Now();
  TileGrid& grid = bg.screens[static_cast<std::size_t>(screen)];
  if (picture.width > 0 && picture.height > 0) {
    grid.Upload(CutIntoTilePages(picture.GetPixels(), picture.width, picture.height,
                                 grid.Columns(), grid.Rows()));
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
  CImage picture;
  if (!ReadPng(packages_.chr, name, picture)) {
    LogAt(kLogError, "PNG Load failed. -> " + std::string(name), kCharacterLoader, 0);
    times_.readEnd = times_.uploadStart = times_.uploadEnd = Now();
    return false;
  }
  s.lastLoaded[buffer] = std::string(name);
  times_.readEnd = times_.uploadStart = Now();
  TileGrid& grid = s.buffers[static_cast<std::size_t>(buffer)];
  grid.Upload(CutIntoTilePages(picture.GetPixels(), picture.width, picture.height, grid.Columns(),
                               grid.Rows()));
  times_.uploadEnd = Now();
  return true;
}

}  // namespace advrun
