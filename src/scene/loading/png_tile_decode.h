#pragma once
// Decodes a PNG straight into the tile pages of a scene layer: every decoded row is cut into its
// 16-pixel tile spans as it comes, so the picture never exists whole in memory. The pages end up
// exactly as CutIntoTilePages would make them from the picture CImage decodes from the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace advrun {

// kTilePageSide x kTilePageSide ARGB8888 pages, tiles packed as TileGrid lays them out.
using TilePages = std::vector<std::vector<std::uint32_t>>;

// Decodes `data` (named `label` in the log) into `pages`, sized and cleared for a grid of columns x
// rows tiles; picture pixels outside the grid are dropped, grid pixels outside the picture are
// transparent. 0 on success; -1 (unsupported or damaged picture) or -2 (memory) as CImage's
// LoadPngFromMemory, with the same log line; the pages then hold an unfinished picture.
int DecodePngIntoTilePages(const std::uint8_t* data, std::size_t size, std::string_view label,
                           int columns, int rows, TilePages& pages);

}  // namespace advrun
