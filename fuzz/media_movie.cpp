// Movie files are outside data: any bytes must be refused, or decode to an end, with every picture
// converted and every sample read, without a fault and without waiting forever.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto decoder = advrun::media::MovieDecoder::Open(
      advrun::media::MemorySource(std::vector<std::uint8_t>(data, data + size)), &error);
  if (!decoder) return 0;
  const auto& info = decoder->Info();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(info.width) * info.height);
  std::vector<std::int16_t> pcm(1024 * 2);
  for (std::int64_t t = 0; t < 20000; t += 40) {
    if (decoder->ChooseFrame(t, true)) decoder->ConvertChosenFrame(pixels.data(), info.width * 4);
    decoder->ReadAudio(t * info.sampleRate / 1000, 1024, true, pcm.data());
    if (decoder->DecodingFinished() && t > decoder->EndTimeMs()) break;
  }
  return 0;
}
