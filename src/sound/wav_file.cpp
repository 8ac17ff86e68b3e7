/*
 * Reads and writes RIFF WAVE data held in memory. ParseWav finds the "fmt " chunk by a byte scan
 * and reads its little-endian fields. It accepts only integer PCM, given directly or through the
 * extensible sub-format, that audio::PcmFormat supports. It then finds the "data" chunk after the
 * format body and keeps whole sample frames only. Each failure returns nullopt plus a short reason
 * when an error string is given. EncodeWav and EncodeWav16 write a 44-byte header followed by the
 * samples.
 */
#include "sound/wav_file.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace advrun {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kWaveFormatBytes = 16;
// WAVEFORMATEXTENSIBLE: cbSize, valid bits, channel mask, then the sub-format GUID whose first two
// bytes are the plain format tag.
constexpr std::size_t kExtensibleSubFormatOffset = 24;

// Little-endian reads; callers must already know that 2 or 4 bytes are in range.
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Offset of the first `tag` at or after `from` with room for a chunk header, or npos.
std::size_t FindTag(std::span<const std::uint8_t> bytes, std::size_t from, std::string_view tag) {
  // This guard keeps the unsigned loop bound valid. The scan moves one byte at a time, so it finds
  // a tag at any offset, not only at chunk boundaries. A match always has 8 bytes from its offset,
  // so its size field can be read.
  if (bytes.size() < kChunkHeader) return std::string_view::npos;
  for (std::size_t i = from; i + kChunkHeader <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, tag.data(), 4) == 0) return i;
  }
  return std::string_view::npos;
}

// Always returns false, and a null error pointer is allowed.
bool Fail(std::string* error, const char* reason) {
  if (error) *error = reason;
  return false;
}

void PutLe16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::optional<WavSound> ParseWav(std::span<const std::uint8_t> bytes, std::string* error) {
  const std::size_t fmt = FindTag(bytes, 0, "fmt ");
  if (fmt == std::string_view::npos) {
    Fail(error, "no \"fmt \" chunk");
    return std::nullopt;
  }
  // FindTag guaranteed 8 bytes from fmt, so the size at fmt + 4 is in range and fmtBody is at most
  // the byte count.
  const std::size_t fmtBody = fmt + kChunkHeader;
  const std::uint32_t fmtSize = Le32(bytes.data() + fmt + 4);
  // The size is compared with the remaining bytes, which cannot underflow given the guarantee
  // above.
  if (fmtSize > bytes.size() - fmtBody) {
    Fail(error, "\"fmt \" chunk runs past the end of the file");
    return std::nullopt;
  }
  if (fmtSize < kWaveFormatBytes) {
    Fail(error, "\"fmt \" chunk too short");
    return std::nullopt;
  }
  const std::uint8_t* f = bytes.data() + fmtBody;
  WavSound sound;
  sound.format.formatTag = Le16(f);
  sound.format.channels = Le16(f + 2);
  sound.format.samplesPerSec = Le32(f + 4);
  sound.format.avgBytesPerSec = Le32(f + 8);
  sound.format.blockAlign = Le16(f + 12);
  sound.format.bitsPerSample = Le16(f + 14);
  // Some tools leave the sample size 0; the game has always played such files as 16-bit.
  if (sound.format.bitsPerSample == 0) sound.format.bitsPerSample = 16;

  std::uint16_t tag = sound.format.formatTag;
  // The real format is taken from the sub-format only when the chunk is long enough to hold it.
  // Otherwise the tag stays 0xFFFE and is refused as not PCM.
  if (tag == kFormatExtensible && fmtSize >= kExtensibleSubFormatOffset + 2) {
    tag = Le16(f + kExtensibleSubFormatOffset);
  }
  if (tag != kFormatPcm) {
    Fail(error, "not integer PCM");
    return std::nullopt;
  }
  sound.pcm.channels = sound.format.channels;
  sound.pcm.bitsPerSample = sound.format.bitsPerSample;
  // Rates above kMaxSampleRate become 0 so the int cast cannot wrap, and 0 then fails IsSupported.
  sound.pcm.sampleRate =
      sound.format.samplesPerSec > static_cast<std::uint32_t>(audio::PcmFormat::kMaxSampleRate)
          ? 0
          : static_cast<int>(sound.format.samplesPerSec);
  if (!sound.pcm.IsSupported()) {
    Fail(error, "unsupported sample format (1-2 channels, 8/16 bits, 100-200000 Hz)");
    return std::nullopt;
  }

  // The search starts after the format body, so bytes inside the format chunk cannot match "data".
  const std::size_t data = FindTag(bytes, fmtBody + fmtSize, "data");
  if (data == std::string_view::npos) {
    Fail(error, "no \"data\" chunk");
    return std::nullopt;
  }
  const std::size_t dataBody = data + kChunkHeader;
  const std::uint32_t dataSize = Le32(bytes.data() + data + 4);
  if (dataSize > bytes.size() - dataBody) {
    Fail(error, "\"data\" chunk runs past the end of the file");
    return std::nullopt;
  }
  const std::size_t align = static_cast<std::size_t>(sound.pcm.BlockAlign());
  // Trailing bytes that do not fill a frame are dropped. For example, a block of 4 bytes with
  // dataSize 10 keeps 8, and a dataSize under one block gives no samples.
  const std::size_t usable = dataSize / align * align;
  if (usable == 0) {
    Fail(error, "no samples");
    return std::nullopt;
  }
  sound.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(dataBody),
                    bytes.begin() + static_cast<std::ptrdiff_t>(dataBody + usable));
  return sound;
}

std::vector<std::uint8_t> EncodeWav(const audio::PcmFormat& format,
                                    std::span<const std::uint8_t> pcmBytes) {
  std::vector<std::uint8_t> out;
  out.reserve(44 + pcmBytes.size());
  const auto dataSize = static_cast<std::uint32_t>(pcmBytes.size());
  PutTag(out, "RIFF");
  // The RIFF size counts everything after its own 8-byte header: 4 for "WAVE", 24 for the format
  // chunk and 8 for the data header, i.e. 36 + dataSize.
  PutLe32(out, 36 + dataSize);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  // 16 bytes is the plain PCM format body with no extension.
  PutLe32(out, 16);
  PutLe16(out, kFormatPcm);
  PutLe16(out, static_cast<std::uint32_t>(format.channels));
  PutLe32(out, static_cast<std::uint32_t>(format.sampleRate));
  PutLe32(out, static_cast<std::uint32_t>(format.BytesPerSecond()));
  PutLe16(out, static_cast<std::uint32_t>(format.BlockAlign()));
  PutLe16(out, static_cast<std::uint32_t>(format.bitsPerSample));
  PutTag(out, "data");
  PutLe32(out, dataSize);
  out.insert(out.end(), pcmBytes.begin(), pcmBytes.end());
  if (dataSize % 2 != 0) out.push_back(0);  // chunks are word-aligned
  return out;
}

std::vector<std::uint8_t> EncodeWav16(int channels, int sampleRate,
                                      std::span<const std::int16_t> interleaved) {
  std::vector<std::uint8_t> pcm;
  pcm.reserve(interleaved.size() * 2);
  // Each sample is written low byte first; for example, -2 gives the bytes FE FF.
  for (std::int16_t s : interleaved) {
    pcm.push_back(static_cast<std::uint8_t>(s & 0xFF));
    pcm.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
  }
  return EncodeWav(audio::PcmFormat{channels, sampleRate, 16}, pcm);
}

}  // namespace advrun
