#pragma once
// Undoes the five PNG row filters on one scanline of a picture with whole-byte pixels. Paeth, the
// filter encoders pick for most rows of painted pictures and the costliest to undo, runs one pixel
// per step in SSE2 lanes for 3- and 4-byte pixels.
#include <cstddef>
#include <cstdint>

namespace advrun {

// `row` holds the filtered bytes of the scanline (without its filter byte) and is unfiltered in
// place; `prior` is the scanline above, already unfiltered (zeros for the first scanline of a
// picture or of an interlace pass). False for a filter type other than 0-4.
bool UnfilterScanline(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
                      int bytesPerPixel);

}  // namespace advrun
