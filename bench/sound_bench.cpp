// Sound costs, each reported as CPU (or wall) seconds per second of audio ("of_realtime"): the
// mixer with a typical story load (music, 8 effects, 2 voices), and a music stream played through
// COggStream on the virtual sink against decoding the same file with plain ov_read.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/mixer.h"
#include "ratio_reporter.h"
#include "sound/ogg_stream.h"
#include "sound/sound_device.h"
#include "tools/ogg_encoder/ogg_encoder.h"

namespace {

using advrun::audio::Mixer;
using advrun::audio::PcmFormat;

constexpr int kDeviceRate = 44100;

std::vector<std::int16_t> Tone(std::size_t frames, int channels, int rate, double hz) {
  std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * (1 + c * 0.01) * i / rate));
    }
  }
  return out;
}

void AddLoopingBuffer(Mixer& mixer, const PcmFormat& format, double seconds, double hz,
                      long volume) {
  const auto frames = static_cast<std::size_t>(seconds * format.sampleRate);
  const auto samples = Tone(frames, format.channels, format.sampleRate, hz);
  auto buffer = mixer.CreateBuffer(format, samples.size() * 2);
  buffer->Write(0, samples.data(), samples.size() * 2);
  buffer->SetVolume(volume);
  buffer->Play(true);
}

// One second of output with the music (44.1 kHz stereo), eight effects (22.05 kHz mono) and two
// voices (22.05 kHz mono, a rate that needs resampling) playing, in 1024-frame callbacks.
void BM_MixerOneSecondStoryLoad(benchmark::State& state) {
  Mixer mixer(kDeviceRate);
  AddLoopingBuffer(mixer, {2, 44100, 16}, 2.0, 220.0, -629);
  for (int i = 0; i < 8; ++i) AddLoopingBuffer(mixer, {1, 22050, 16}, 0.5, 300.0 + 50 * i, -20);
  for (int i = 0; i < 2; ++i) AddLoopingBuffer(mixer, {1, 22050, 16}, 1.3, 180.0 + 40 * i, -20);
  std::vector<std::int16_t> out(2 * 1024);
  for (auto _ : state) {
    for (int done = 0; done < kDeviceRate; done += 1024) {
      mixer.Mix(out.data(), 1024);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["of_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerOneSecondStoryLoad)->Unit(benchmark::kMillisecond);

// A ten-second music file in a temporary game folder, made once.
class MusicFile {
 public:
  MusicFile() {
    dir_ = std::filesystem::temp_directory_path() / "advrun_bench_sound";
    std::filesystem::create_directories(dir_ / "SOUND" / "BGM");
    const auto pcm = Tone(10 * 44100, 2, 44100, 261.6);
    const auto ogg = advrun::EncodeOggVorbis(pcm, 2, 44100, 0.4f);
    std::ofstream(dir_ / "SOUND" / "BGM" / "bench.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

const MusicFile& Music() {
  static const MusicFile file;
  return file;
}

// One second of music through COggStream: refills on its own thread, mixing, hand-overs with the
// virtual clock in 16 ms frames. The work is spread over two threads, so the CPU column is the
// whole process's (compare it with BM_PlainOvReadOneSecond's); "of_realtime" is wall time.
void BM_OggStreamOneSecond(benchmark::State& state) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(Music().dir());
  advrun::CSoundDevice device;
  device.Create(advrun::SoundOutput::kVirtual, kDeviceRate);
  advrun::COggStream stream;
  stream.Attach(device.device());
  stream.Open("SOUND\\BGM\\bench.ogg");
  stream.Play(true);
  for (auto _ : state) {
    for (int ms = 0; ms < 1000; ms += 16) device.AdvanceFrame(16);
  }
  state.counters["of_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  stream.Stop();
  std::filesystem::current_path(previous);
}
BENCHMARK(BM_OggStreamOneSecond)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same file decoded with nothing but ov_read in 4096-byte requests, one second per iteration.
void BM_PlainOvReadOneSecond(benchmark::State& state) {
  const auto path = Music().dir() / "SOUND" / "BGM" / "bench.ogg";
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    state.SkipWithError("cannot open the music file");
    return;
  }
  std::vector<char> chunk(4096);
  const long second = 44100 * 4;
  for (auto _ : state) {
    long got = 0;
    int bitstream = 0;
    while (got < second) {
      const long n = ov_read(&vf, chunk.data(), 4096, 0, 2, 1, &bitstream);
      if (n <= 0) {
        ov_time_seek(&vf, 0.0);
        continue;
      }
      got += n;
    }
    benchmark::DoNotOptimize(chunk.data());
  }
  state.counters["of_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ov_clear(&vf);
}
BENCHMARK(BM_PlainOvReadOneSecond)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  return advrun::RunBenchmarksWithRatio(
      argc, argv, "BM_OggStreamOneSecond", "BM_PlainOvReadOneSecond",
      "music stream / plain ov_read, one second (whole-process CPU)");
}
