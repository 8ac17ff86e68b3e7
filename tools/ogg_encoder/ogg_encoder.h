#pragma once
// Ogg Vorbis encoding of 16-bit PCM, for the demo's generated music and voices and for test
// fixtures. The output depends only on the input, so generated files are reproducible.
#include <cstdint>
#include <span>
#include <vector>

namespace advrun {

// Encodes interleaved samples (1 or 2 channels) with variable bit rate at `quality` (-0.1..1.0).
// Empty on failure.
std::vector<std::uint8_t> EncodeOggVorbis(std::span<const std::int16_t> interleaved, int channels,
                                          int sampleRate, float quality = 0.4f,
                                          int serialNumber = 1);

}  // namespace advrun
