#pragma once
// Puts a PNG from the packages into a background screen or a character buffer: read, decode
// straight into the grid's tile pages and upload them. A picture already in place is not loaded again (the cache).
// Loading never changes which screen or buffer is shown, nor alphas or visibility.
#include <cstdint>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "scene/layers/scene_layers.h"
#include "scene/loading/png_tile_decode.h"

namespace advrun {

struct GamePackages;

// The four timestamps of the last load (milliseconds of the game clock).
struct PictureLoadTimes {
  std::uint64_t readStart = 0;
  std::uint64_t readEnd = 0;
  std::uint64_t uploadStart = 0;
  std::uint64_t uploadEnd = 0;

  int DiskMs() const { return static_cast<int>(readEnd - readStart); }
  int VramMs() const { return static_cast<int>(uploadEnd - uploadStart); }
};

class PictureLoader {
 public:
  using NowMs = std::function<std::uint64_t()>;

  PictureLoader(const GamePackages& packages, NowMs nowMs)
      : packages_(packages), nowMs_(std::move(nowMs)) {}

  // `name` is the entry ("BG\room.png"; any name containing "SYSTEM" comes from system.pkd). The
  // cache applies only in story mode. A picture that cannot be decoded still uploads what the
  // screen's picture buffer holds (the last picture decoded into it, or nothing), and returns
  // false.
  bool SubBGLoadFromPNG(SceneLayers& layers, int screen, std::string_view name, bool storyMode);
  // `name` is the entry in chr.pkd ("CHR\girl.png"). A picture that cannot be decoded leaves the
  // buffer as it was (and its name, so loading it again tries the file again).
  bool SubChrLoadFromPNG(SceneLayers& layers, int slot, int buffer, std::string_view name);

  const PictureLoadTimes& Times() const { return times_; }

 private:
  std::uint64_t Now() const { return nowMs_ ? nowMs_() : 0; }
  void AllTimesNow();

  const GamePackages& packages_;
  NowMs nowMs_;
  PictureLoadTimes times_;
  // Each background screen's picture buffer, kept in the tile layout: the last picture decoded
  // for it. A decode goes into decodePages_ first and is swapped in only when it succeeded, so a
  // damaged file leaves the buffer as it was.
  std::array<TilePages, 2> screenPages_;
  TilePages decodePages_;
};

}  // namespace advrun
