#pragma once
// The opened file inside the decoder: the demuxer on our byte source, the chosen video and audio
// streams with their decoders, and the converters to 32-bit pictures and 16-bit PCM. Internal to
// platform/media (it includes libav).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

#include "platform/media/byte_source.h"
#include "platform/media/movie_decoder.h"

namespace advrun::media {

struct MovieContainer {
  MovieContainer() = default;
  MovieContainer(const MovieContainer&) = delete;
  MovieContainer& operator=(const MovieContainer&) = delete;
  ~MovieContainer();

  // False with the reason in `error`.
  bool Open(std::unique_ptr<ByteSource> input, std::string* error);

  std::unique_ptr<ByteSource> source;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  int videoIndex = -1;
  int audioIndex = -1;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  SwrContext* resampler = nullptr;
  MovieStreamInfo info;
  // Time of the movie's first moment in AV_TIME_BASE units (the earliest stream start).
  std::int64_t originUs = 0;
  double frameDurationMs = 40.0;
};

}  // namespace advrun::media
