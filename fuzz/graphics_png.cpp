// The PNG loaders take pictures from packages and loose files: any bytes must give a result code,
// never a crash, a read past the input or a runaway allocation.
#include <cstddef>
#include <cstdint>

#include "app/base/log.h"
#include "graphics/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  advrun::CImage image;
  if (image.LoadPngFromMemory(data, size, "fuzz.png") == 0) {
    // Touch every pixel so a short decode shows up under the sanitizers.
    std::uint32_t sum = 0;
    for (int i = 0; i < image.width * image.height; ++i) sum += image.GetPixels()[i];
    (void)sum;
  }
  advrun::CImage16 image16;
  image16.LoadPngFromMemory(data, size, "fuzz16.png");
  advrun::AppLog().Clear();  // the in-memory log would otherwise grow with every refused input
  return 0;
}
