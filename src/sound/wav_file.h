#pragma once
// WAV files of the sound effects. The game finds the "fmt " chunk by scanning the file's bytes and
// then the "data" chunk after it, which also accepts files with odd RIFF headers; we keep that
// search but check every length against the file, so a damaged file fails instead of reading past
// its end.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/pcm_format.h"

namespace advrun {

// The first 16 bytes of a "fmt " chunk (WAVEFORMATEX without its extension).
struct WaveFormat {
  std::uint16_t formatTag = 0;
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

struct WavSound {
  WaveFormat format;               // as in the file, except 0 bits per sample reads as 16
  audio::PcmFormat pcm;            // what the mixer plays
  std::vector<std::uint8_t> data;  // whole sample frames of the "data" chunk
};

// Parses a whole WAV file. nullopt with a reason in `error` when the "fmt " or "data" chunk is
// missing, a chunk runs past the end, the data is empty or the format is not 8/16-bit integer PCM
// with one or two channels.
std::optional<WavSound> ParseWav(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// A canonical 44-byte-header WAV file of integer PCM (for the demo and tests).
std::vector<std::uint8_t> EncodeWav(const audio::PcmFormat& format,
                                    std::span<const std::uint8_t> pcmBytes);
std::vector<std::uint8_t> EncodeWav16(int channels, int sampleRate,
                                      std::span<const std::int16_t> interleaved);

}  // namespace advrun
