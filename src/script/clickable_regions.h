#pragma once
// The region mask of a clickable block: a picture whose pixel colours name up to seven regions of
// the screen (pure red 1, green 2, blue 3, yellow 4, cyan 5, magenta 6, white 7, each opaque or
// fully clear; any other colour is no region). Regions 1-7 carry the letters "A"-"G" in the
// script's block heads ("A0[", "C2[").
#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/image.h"

namespace advrun {

class CPackFile;

class ClickableRegions {
 public:
  static constexpr int kRegionCount = 7;
  // The folder of system.pkd that holds the masks.
  static constexpr std::string_view kFolder = "CLICKABLE\\";

  // The region of one pixel colour (ARGB): 1-7, or 0 for no region.
  static int RegionOfColour(std::uint32_t argb);
  static char LetterOf(int region) { return static_cast<char>('A' + region - 1); }

  // Reads CLICKABLE\<name> (a PNG). False, with the mask emptied and a log line from the picture
  // loader, when it cannot be read.
  bool Load(const CPackFile& package, std::string_view name);
  void Clear();
  // The name the mask was loaded as ("" when none).
  const std::string& Name() const { return name_; }

  // The region under a frame pixel: 1-7, 0 none, -1 outside the mask (or no mask).
  int RegionAt(int x, int y) const;

 private:
  CImage mask_;
  std::string name_;
  bool loaded_ = false;
};

}  // namespace advrun
