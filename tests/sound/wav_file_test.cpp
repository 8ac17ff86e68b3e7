/*
 * Tests ParseWav against WAV files built byte by byte. Put16 and Put32 write little-endian fields,
 * Chunk adds a tagged chunk whose declared size may differ from its body, Fmt builds a fmt body,
 * and Wav joins a RIFF/WAVE header with fmt and data chunks. The table test checks which files are
 * accepted and that every refusal fills the error text. The other tests check that a zero bits
 * field reads as 16 and that EncodeWav16 and EncodeWav output parses back.
 */
#include "sound/wav_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace advrun {
namespace {

void Put16(std::vector<std::uint8_t>& v, std::uint32_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void Put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Put16(v, x & 0xFFFF);
  Put16(v, x >> 16);
}
// The declared size is written as given, so a case can claim more or fewer bytes than the body
// holds.
void Chunk(std::vector<std::uint8_t>& v, const char* tag, std::uint32_t declared,
           const std::vector<std::uint8_t>& body) {
  v.insert(v.end(), tag, tag + 4);
  Put32(v, declared);
  v.insert(v.end(), body.begin(), body.end());
}
std::vector<std::uint8_t> Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits) {
  std::vector<std::uint8_t> f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  // Byte rate and block align always assume 2 bytes per sample, whatever bits says.
  Put32(f, rate * channels * 2);
  Put16(f, static_cast<std::uint16_t>(channels * 2));
  Put16(f, bits);
  return f;
}
std::vector<std::uint8_t> Wav(const std::vector<std::uint8_t>& fmt, std::uint32_t fmtDeclared,
                              const std::vector<std::uint8_t>& data, std::uint32_t dataDeclared,
                              bool withList = false) {
  // The RIFF size stays 0 in every case, and the plain case is still expected to parse, so
  // ParseWav is expected not to rely on that field.
  std::vector<std::uint8_t> v = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // A 4-byte LIST chunk ahead of fmt checks that chunks other than fmt and data are skipped.
  if (withList) Chunk(v, "LIST", 4, {'I', 'N', 'F', 'O'});
  Chunk(v, "fmt ", fmtDeclared, fmt);
  Chunk(v, "data", dataDeclared, data);
  return v;
}

TEST(WavFileTest, ParsesPcmAndRefusesWhatItCannotPlay) {
  const std::vector<std::uint8_t> four = {1, 0, 2, 0, 3, 0, 4, 0};
  const auto fmt = Fmt(1, 2, 22050, 16);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool ok;
  };
  // With stereo 16-bit frames of 4 bytes, 5 data bytes hold one whole frame; the fifth byte is
  // dropped, which the size % 4 check below confirms.
  std::vector<std::uint8_t> odd = Wav(fmt, 16, {1, 0, 2, 0, 3}, 5);  // a partial frame is dropped
  std::vector<std::uint8_t> extensible = Fmt(0xFFFE, 2, 22050, 16);
  extensible.resize(40, 0);
  // In an extensible fmt body the sub-format GUID starts at offset 24; its leading bytes give the
  // format code, here 1 for PCM, with the rest left zero.
  extensible[24] = 1;  // sub-format: PCM
  const Case cases[] = {
      {"plain", Wav(fmt, 16, four, 8), true},
      {"chunk before fmt", Wav(fmt, 16, four, 8, true), true},
      {"odd data size", odd, true},
      {"extensible pcm", Wav(extensible, 40, four, 8), true},
      {"empty", {}, false},
      {"no fmt",
       {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0},
       false},
      {"fmt too short", Wav({1, 0, 2, 0}, 4, four, 8), false},
      {"fmt past end", Wav(fmt, 0x7FFFFFF0, {}, 0), false},
      {"no data",
       [&] {
         auto v = Wav(fmt, 16, {}, 0);
         // Dropping the last 8 bytes removes the empty data chunk's tag and size, leaving a file
         // with no data chunk.
         v.resize(v.size() - 8);
         return v;
       }(),
       false},
      {"data past end", Wav(fmt, 16, four, 9), false},
      {"data size huge", Wav(fmt, 16, four, 0xFFFFFFFF), false},
      {"no samples", Wav(fmt, 16, {}, 0), false},
      {"adpcm", Wav(Fmt(2, 2, 22050, 4), 16, four, 8), false},
      {"float", Wav(Fmt(3, 2, 22050, 32), 16, four, 8), false},
      {"six channels", Wav(Fmt(1, 6, 22050, 16), 16, std::vector<std::uint8_t>(24), 24), false},
      {"24-bit", Wav(Fmt(1, 2, 22050, 24), 16, std::vector<std::uint8_t>(12), 12), false},
      {"rate zero", Wav(Fmt(1, 2, 0, 16), 16, four, 8), false},
      {"rate huge", Wav(Fmt(1, 2, 0xFFFFFFFF, 16), 16, four, 8), false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto sound = ParseWav(c.bytes, &error);
    EXPECT_EQ(sound.has_value(), c.ok) << c.name << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.name;
    }
    if (sound) {
      EXPECT_EQ(sound->pcm.channels, 2) << c.name;
      EXPECT_EQ(sound->pcm.sampleRate, 22050) << c.name;
      // Every accepted case is stereo 22050 Hz 16-bit, so whole frames are 4 bytes.
      EXPECT_EQ(sound->data.size() % 4, 0u) << c.name;
    }
  }
}

// A bits-per-sample field of 0 is taken as 16 in both format and pcm, and the data is kept as
// stored.
TEST(WavFileTest, ZeroBitsPerSampleReadsAsSixteen) {
  const std::vector<std::uint8_t> pcm = {0x10, 0x00, 0x20, 0x00};
  auto sound = ParseWav(Wav(Fmt(1, 1, 8000, 0), 16, pcm, 4));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->format.bitsPerSample, 16);
  EXPECT_EQ(sound->pcm.bitsPerSample, 16);
  EXPECT_EQ(sound->data, pcm);
}

TEST(WavFileTest, EncodedFilesParseBack) {
  const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 5};
  auto sound = ParseWav(EncodeWav16(2, 11025, samples));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->pcm.channels, 2);
  EXPECT_EQ(sound->pcm.sampleRate, 11025);
  ASSERT_EQ(sound->data.size(), samples.size() * 2);
  // data holds samples as stored in the file, little-endian, so on a little-endian host it matches
  // the int16 array's memory byte for byte.
  EXPECT_EQ(std::memcmp(sound->data.data(), samples.data(), sound->data.size()), 0);

  const std::vector<std::uint8_t> eightBit = {0x80, 0x81, 0x7F};
  auto mono8 = ParseWav(EncodeWav({1, 8000, 8}, eightBit));
  ASSERT_TRUE(mono8);
  EXPECT_EQ(mono8->pcm.bitsPerSample, 8);
  // 8-bit samples come back exactly as stored, neither widened nor re-centred.
  EXPECT_EQ(mono8->data, eightBit);
}

}  // namespace
}  // namespace advrun
