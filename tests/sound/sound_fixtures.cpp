/*
 * Test helpers for the sound tests: a throwaway game folder that becomes the working directory,
 * files written under game names, synthesized tones and a plain Ogg Vorbis decode. MakeOgg passes
 * Tone's interleaved samples to the Ogg encoder. DecodeOgg reads such bytes back from memory
 * through libvorbisfile, using ReadMemory as its only stream callback, so a test can compare a
 * player's output with a straight decode. Because ScopedGameDir changes the process-wide current
 * directory, relative game paths resolve inside it until it is destroyed.
 */
#include "sound_fixtures.h"

#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

#include "tools/ogg_encoder/ogg_encoder.h"

namespace advrun::test {
namespace {

// Read cursor over a byte vector for libvorbisfile; the vector must outlive the OggVorbis_File
// that reads through it.
struct MemoryReader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t position = 0;
};

// fread-style callback: copies at most size*count bytes from the cursor and returns whole items,
// e.g. size 1, count 4096 with 100 bytes left copies 100 and returns 100; a return of 0 ends
// ov_read's stream.
size_t ReadMemory(void* dst, size_t size, size_t count, void* source) {
  auto* reader = static_cast<MemoryReader*>(source);
  const std::size_t want = size * count;
  const std::size_t left = reader->bytes->size() - reader->position;
  const std::size_t n = want < left ? want : left;
  std::memcpy(dst, reader->bytes->data() + reader->position, n);
  reader->position += n;
  return size > 0 ? n / size : 0;
}

}  // namespace

// The pid plus a random number keep test processes running at once from sharing one folder.
ScopedGameDir::ScopedGameDir() {
  previous_ = std::filesystem::current_path();
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("advrun_sound_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

ScopedGameDir::~ScopedGameDir() {
  std::error_code ec;
  // The error_code overloads keep the destructor from throwing, and the old directory is restored
  // first so the folder is not the current directory while it is removed.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

void ScopedGameDir::Write(std::string_view gameName, const std::vector<std::uint8_t>& bytes) const {
  std::string relative(gameName);
  for (char& c : relative) {
    // "SOUND\\VOICE\\half.ogg" becomes SOUND/VOICE/half.ogg under the folder, with its parent
    // folders created below.
    if (c == '\\') c = '/';
  }
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::int16_t> Tone(std::size_t frames, int channels, int sampleRate, double hz,
                               int amplitude) {
  std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Channel c plays hz*(1+0.5c): at 300 Hz channel 0 is 300 Hz and channel 1 is 450 Hz, so
      // swapped or mixed channels are visible.
      const double f = hz * (1.0 + 0.5 * c);
      out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(amplitude *
                                    std::sin(2.0 * M_PI * f * static_cast<double>(i) / sampleRate));
    }
  }
  return out;
}

std::vector<std::int16_t> DecodeOgg(const std::vector<std::uint8_t>& oggBytes) {
  MemoryReader reader{&oggBytes};
  // Only read is supplied; with no seek callback libvorbisfile treats the stream as unseekable.
  ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
  OggVorbis_File vf;
  // Bytes that are not Ogg Vorbis give an empty vector.
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks) != 0) return {};
  std::vector<std::int16_t> out;
  char chunk[4096];
  int bitstream = 0;
  for (;;) {
    // The arguments 0, 2, 1 request little-endian, 16-bit, signed samples; n counts bytes, so n/2
    // samples are appended each pass.
    const long n = ov_read(&vf, chunk, sizeof(chunk), 0, 2, 1, &bitstream);
    if (n <= 0) break;
    const std::size_t old = out.size();
    out.resize(old + static_cast<std::size_t>(n) / 2);
    std::memcpy(out.data() + old, chunk, static_cast<std::size_t>(n));
  }
  ov_clear(&vf);
  return out;
}

std::vector<std::uint8_t> MakeOgg(std::size_t frames, int channels, int sampleRate, double hz) {
  return EncodeOggVorbis(Tone(frames, channels, sampleRate, hz), channels, sampleRate);
}

}  // namespace advrun::test
