// MovieOneSecond: what a headless run of the game spends on one second of an 800x600 movie (open,
// decode every picture and convert it into the movie texture, all on the game's thread as a
// deterministic run does)
// against PlainLibavDecodeOneSecond, bare libav opening and decoding of the same file's first
// second of pictures and sound.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "graphics/graphics_context.h"
#include "movie/movie_player.h"
#include "platform/render/renderer.h"
#include "ratio_reporter.h"
#include "tools/mpeg_encoder/mpeg_encoder.h"

namespace {

// Frames per second of the generated movie. With frameCount equal to it, the movie is one second
// long, and MovieOneSecond advances the player in steps of 1000 / kFps = 40 ms.
constexpr int kFps = 25;

// One second of moving colour waves: real work for the decoder, unlike flat colour.
const std::vector<std::uint8_t>& BenchMovie() {
  // The lambda runs on the first call only, and both benchmarks share the result, so encoding the
  // movie is never part of a timed loop.
  static const std::vector<std::uint8_t> movie = [] {
    advrun::MpegMovieRecipe recipe;
    recipe.width = 800;
    recipe.height = 600;
    recipe.framesPerSecond = kFps;
    recipe.frameCount = kFps;
    recipe.videoBitRate = 4000000;
    // Each channel is 128 + 127 * sin(...), so it stays within 1..255 and fits a uint8_t. The
    // phase t = index * 0.15 shifts the waves from one picture to the next.
    recipe.paintFrame = [](int index, std::uint8_t* rgb) {
      for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
          const double t = index * 0.15;
          std::uint8_t* p = rgb + (y * 800 + x) * 3;
          p[0] = static_cast<std::uint8_t>(128 + 127 * std::sin(x * 0.02 + t));
          p[1] = static_cast<std::uint8_t>(128 + 127 * std::sin(y * 0.03 - t));
          p[2] = static_cast<std::uint8_t>(128 + 127 * std::sin((x + y) * 0.015 + 2 * t));
        }
      }
    };
    // Writes `frames` interleaved stereo samples with left equal to right: a 440 Hz tone of
    // amplitude 8000 at 44100 samples per second. `first` is the index of the first sample, so the
    // sine continues across calls.
    recipe.fillAudio = [](std::int64_t first, int frames, std::int16_t* out) {
      for (int i = 0; i < frames; ++i) {
        out[2 * i] = out[2 * i + 1] =
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159 * 440 * (first + i) / 44100.0));
      }
    };
    return advrun::EncodeMpegMovie(recipe);
  }();
  return movie;
}

// Read cursor over the movie bytes for libav's custom input. `at` counts the bytes already handed
// out.
struct MemoryReader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

// Copies at most `size` bytes from the cursor and advances it. For example, with 100 bytes left
// and size 32768 it returns 100, and the next call returns AVERROR_EOF, which ends av_read_frame.
int ReadMemory(void* opaque, std::uint8_t* buf, int size) {
  auto* r = static_cast<MemoryReader*>(opaque);
  const std::size_t n =
      std::min<std::size_t>(static_cast<std::size_t>(size), r->bytes->size() - r->at);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buf, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

void PlainLibavDecodeOneSecond(benchmark::State& state) {
  const std::vector<std::uint8_t>& movie = BenchMovie();
  av_log_set_level(AV_LOG_QUIET);
  for (auto _ : state) {
    MemoryReader reader{&movie};
    // A 32 KiB read-only buffer with no write or seek callback, so the demuxer reads the bytes
    // strictly in order.
    AVIOContext* io = avio_alloc_context(static_cast<unsigned char*>(av_malloc(32768)), 32768, 0,
                                         &reader, ReadMemory, nullptr, nullptr);
    AVFormatContext* format = avformat_alloc_context();
    format->pb = io;
    // The MPEG program stream demuxer is named explicitly instead of being probed from the bytes.
    avformat_open_input(&format, nullptr, av_find_input_format("mpeg"), nullptr);
    avformat_find_stream_info(format, nullptr);
    std::vector<AVCodecContext*> codecs(format->nb_streams, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVCodec* codec = avcodec_find_decoder(format->streams[i]->codecpar->codec_id);
      codecs[i] = avcodec_alloc_context3(codec);
      avcodec_parameters_to_context(codecs[i], format->streams[i]->codecpar);
      // One thread per decoder, like the game's single-threaded deterministic run.
      codecs[i]->thread_count = 1;
      avcodec_open2(codecs[i], codec, nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int pictures = 0;
    // Each packet goes to the decoder of its stream. Every received frame is released at once, and
    // only video pictures are counted.
    while (av_read_frame(format, packet) >= 0) {
      AVCodecContext* codec = codecs[static_cast<std::size_t>(packet->stream_index)];
      if (avcodec_send_packet(codec, packet) >= 0) {
        while (avcodec_receive_frame(codec, frame) >= 0) {
          if (codec->codec_type == AVMEDIA_TYPE_VIDEO) ++pictures;
          av_frame_unref(frame);
        }
      }
      av_packet_unref(packet);
    }
    // A null packet puts each decoder into draining, so the pictures it still holds back are also
    // received and counted.
    for (AVCodecContext* codec : codecs) {
      avcodec_send_packet(codec, nullptr);
      while (avcodec_receive_frame(codec, frame) >= 0) {
        if (codec->codec_type == AVMEDIA_TYPE_VIDEO) ++pictures;
        av_frame_unref(frame);
      }
    }
    benchmark::DoNotOptimize(pictures);
    av_frame_free(&frame);
    av_packet_free(&packet);
    for (AVCodecContext*& codec : codecs) avcodec_free_context(&codec);
    avformat_close_input(&format);
    // avformat_close_input leaves a caller-made AVIOContext alone, so its buffer and the context
    // are freed here. The buffer is freed through io->buffer because libav may have replaced the
    // one passed in.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
}
BENCHMARK(PlainLibavDecodeOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

void MovieOneSecond(benchmark::State& state) {
  auto renderer = advrun::render::CreateSoftRenderer();
  advrun::GraphicsContext graphics(renderer.get());
  advrun::CMoviePlayer player;
  // No sound device, paced by the game clock as a headless run is: every picture of the second
  // is decoded and converted into the texture.
  if (player.OpenBytes(graphics, BenchMovie(), true, 98, {nullptr, true}) != 0) {
    state.SkipWithError("the movie does not open");
    return;
  }
  std::uint64_t uploads = 0;
  for (auto _ : state) {
    // The texture's frameCount grows with every picture converted into it, so after-minus-before
    // gives the uploads of this iteration.
    const std::uint64_t before = player.Texture().frameCount;
    player.Run();
    for (int ms = 0; ms < 1000; ms += 1000 / kFps) player.Advance(1000 / kFps);
    while (player.PollEnd() == 0) player.Advance(1000 / kFps);
    uploads += player.Texture().frameCount - before;
  }
  // kAvgIterations divides the total by the iteration count, so the counter shows pictures per
  // one-second run.
  state.counters["pictures"] =
      benchmark::Counter(static_cast<double>(uploads), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MovieOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The printed figure is MovieOneSecond's time over PlainLibavDecodeOneSecond's.
  return advrun::RunBenchmarksWithRatio(argc, argv, "MovieOneSecond", "PlainLibavDecodeOneSecond",
                                        "movie / plain libav decode, one second");
}
