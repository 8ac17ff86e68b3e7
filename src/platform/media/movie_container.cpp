/*
 * Opens a movie through libav on top of a ByteSource. The source's callbacks serve as libav's
 * custom I/O, the demuxer is fixed to MPEG program streams, and the first MPEG-1/2 video stream
 * and first MP2 audio stream get decoders plus a converter to 16-bit PCM. Open fills the
 * container's fields step by step and returns false at the first failure. What it allocated by
 * then stays in the fields for the destructor to free, so a failed container only needs
 * destroying.
 */
#include "platform/media/movie_container.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstdio>

namespace advrun::media {
namespace {

constexpr int kIoBufferSize = 32 * 1024;
constexpr int kMaxPictureSide = 4096;  // the largest texture the renderers make

// libav wants AVERROR_EOF rather than 0 at the end of the data, and a negative error code for
// ByteSource's -1.
int ReadFromSource(void* opaque, std::uint8_t* buffer, int size) {
  const long got = static_cast<ByteSource*>(opaque)->Read(buffer, size);
  if (got < 0) return AVERROR(EIO);
  return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

std::int64_t SeekInSource(void* opaque, std::int64_t offset, int whence) {
  auto* source = static_cast<ByteSource*>(opaque);
  // AVSEEK_FORCE is only a hint and is masked off. AVSEEK_SIZE asks for the size and moves
  // nothing.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return source->Size();
    case SEEK_SET:
      break;
    case SEEK_CUR:
      offset += source->Position();
      break;
    case SEEK_END:
      offset += source->Size();
      break;
    default:
      return -1;
  }
  // Example: SEEK_CUR with offset 100 at position 4000 seeks to 4100 and returns it. A target
  // outside 0..Size() makes Seek fail, and -1 is returned.
  return source->Seek(offset) ? offset : -1;
}

bool Refuse(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

AVCodecContext* OpenDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!context) return nullptr;
  if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
    avcodec_free_context(&context);
    return nullptr;
  }
  context->thread_count = 1;  // one worker per movie; the output never depends on threads
  context->pkt_timebase = stream->time_base;
  // A failed open frees the context and sets it to null, so the caller sees nullptr.
  if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
  return context;
}

std::int64_t StartUs(const AVStream* stream) {
  // AV_NOPTS_VALUE passes through unchanged, so Open can tell a missing start from a real one.
  if (stream->start_time == AV_NOPTS_VALUE) return AV_NOPTS_VALUE;
  return av_rescale_q(stream->start_time, stream->time_base, AV_TIME_BASE_Q);
}

}  // namespace

MovieContainer::~MovieContainer() {
  // Each free takes the field's address and nulls it, so fields left null by a failed Open are
  // fine.
  swr_free(&resampler);
  avcodec_free_context(&video);
  avcodec_free_context(&audio);
  avformat_close_input(&format);
  if (io) {
    // libav may replace the buffer it was given, so io->buffer is freed rather than the original
    // allocation.
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
}

bool MovieContainer::Open(std::unique_ptr<ByteSource> input, std::string* error) {
  source = std::move(input);
  if (!source) return Refuse(error, "the file cannot be read");
  auto* ioBuffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (!ioBuffer) return Refuse(error, "out of memory");
  // Write flag 0 makes the context read-only. source.get() becomes the opaque pointer handed to
  // both callbacks, so the source must outlive io; this is why the container keeps it.
  io = avio_alloc_context(ioBuffer, kIoBufferSize, 0, source.get(), ReadFromSource, nullptr,
                          SeekInSource);
  if (!io) {
    av_free(ioBuffer);
    return Refuse(error, "out of memory");
  }
  format = avformat_alloc_context();
  if (!format) return Refuse(error, "out of memory");
  format->pb = io;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // Only the MPEG program-stream reader is ever tried: other data is refused, not guessed at.
  const AVInputFormat* mpeg = av_find_input_format("mpeg");
  if (avformat_open_input(&format, nullptr, mpeg, nullptr) < 0) {
    format = nullptr;  // freed by the failed open
    return Refuse(error, "not an MPEG-1 system stream");
  }
  if (avformat_find_stream_info(format, nullptr) < 0) {
    return Refuse(error, "not an MPEG-1 system stream");
  }
  // The first stream of each wanted kind wins; later ones are ignored.
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVCodecParameters* par = format->streams[i]->codecpar;
    if (videoIndex < 0 && par->codec_type == AVMEDIA_TYPE_VIDEO &&
        (par->codec_id == AV_CODEC_ID_MPEG1VIDEO || par->codec_id == AV_CODEC_ID_MPEG2VIDEO)) {
      videoIndex = static_cast<int>(i);
    }
    if (audioIndex < 0 && par->codec_type == AVMEDIA_TYPE_AUDIO &&
        par->codec_id == AV_CODEC_ID_MP2) {
      audioIndex = static_cast<int>(i);
    }
  }
  if (videoIndex < 0) return Refuse(error, "no MPEG-1/2 video stream");
  if (audioIndex < 0) return Refuse(error, "no MP2 audio stream");
  // Discarding every other stream makes the demuxer drop their packets, so reads yield only the
  // two chosen streams.
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != videoIndex && static_cast<int>(i) != audioIndex) {
      format->streams[i]->discard = AVDISCARD_ALL;
    }
  }
  const AVStream* videoStream = format->streams[videoIndex];
  const AVStream* audioStream = format->streams[audioIndex];
  const int width = videoStream->codecpar->width;
  const int height = videoStream->codecpar->height;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    return Refuse(error, "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                             " out of range");
  }
  video = OpenDecoder(videoStream);
  if (!video) return Refuse(error, "the video decoder cannot be opened");
  audio = OpenDecoder(audioStream);
  if (!audio) return Refuse(error, "the audio decoder cannot be opened");
  const int rate = audio->sample_rate;
  const int inChannels = audio->ch_layout.nb_channels;
  if (rate < 8000 || rate > 48000 || inChannels < 1 || inChannels > 8) {
    return Refuse(error, "audio format out of range");
  }
  info.width = width;
  info.height = height;
  info.sampleRate = rate;
  // Output has at most two channels: six input channels become stereo and mono stays mono, while
  // the rate is kept.
  info.channels = std::min(inChannels, 2);
  AVChannelLayout outLayout;
  av_channel_layout_default(&outLayout, info.channels);
  if (swr_alloc_set_opts2(&resampler, &outLayout, AV_SAMPLE_FMT_S16, rate, &audio->ch_layout,
                          audio->sample_fmt, rate, 0, nullptr) < 0 ||
      swr_init(resampler) < 0) {
    return Refuse(error, "audio converter cannot be made");
  }
  const std::int64_t videoStart = StartUs(videoStream);
  const std::int64_t audioStart = StartUs(audioStream);
  if (videoStart != AV_NOPTS_VALUE && audioStart != AV_NOPTS_VALUE) {
    // Example: video starting at 500000 and audio at 300000 gives originUs 300000; with neither
    // start known it stays 0.
    originUs = std::min(videoStart, audioStart);
  } else if (videoStart != AV_NOPTS_VALUE) {
    originUs = videoStart;
  } else if (audioStart != AV_NOPTS_VALUE) {
    originUs = audioStart;
  }
  // format->duration is in AV_TIME_BASE units (microseconds), hence the division by 1000.
  if (format->duration > 0) info.durationMs = format->duration / 1000;
  const AVRational rateGuess = av_guess_frame_rate(format, format->streams[videoIndex], nullptr);
  if (rateGuess.num > 0 && rateGuess.den > 0) {
    const double fps = av_q2d(rateGuess);
    // 25 fps gives 40 ms. A guess outside 1..240 fps leaves frameDurationMs at its default.
    if (fps >= 1.0 && fps <= 240.0) frameDurationMs = 1000.0 / fps;
  }
  return true;
}

}  // namespace advrun::media
