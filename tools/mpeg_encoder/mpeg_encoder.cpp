/*
 * Builds an MPEG-1 system stream in memory. EncodeMpegMovie opens a muxer whose output callback
 * appends to a vector, then opens the MPEG-1 video and MP2 audio encoders the recipe asks for. It
 * feeds them frames in time order from the recipe's paint and fill callbacks. Drain hands each
 * frame to its encoder and writes every packet that comes back, and after both flushes the trailer
 * completes the bytes. Encoding owns all library objects, so every early return frees them.
 */
#include "tools/mpeg_encoder/mpeg_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace advrun {
namespace {

int WritePacketToVector(void* opaque, std::uint8_t* buf, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(opaque);
  out->insert(out->end(), buf, buf + size);
  // Returning size tells the I/O layer that every byte was taken; the vector simply grows.
  return size;
}

// Everything one encoding holds, freed on every exit path.
struct Encoding {
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* sws = nullptr;

  ~Encoding() {
    sws_freeContext(sws);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    if (format) avformat_free_context(format);
    // The format context does not free a pb the caller supplied. The I/O context and its buffer,
    // which the library may have replaced, are freed here through io->buffer.
    if (io) {
      av_freep(&io->buffer);
      avio_context_free(&io);
    }
  }
};

bool Fail(const char* what) {
  std::fprintf(stderr, "mpeg encoder: %s\n", what);
  // Returning false lets callers write return Fail(...) or x || Fail(...).
  return false;
}

// Sends one frame (or the flush, with null) and writes every packet the encoder gives back.
bool Drain(Encoding& e, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
  if (avcodec_send_frame(codec, frame) < 0) return Fail("encoder refused a frame");
  for (;;) {
    const int got = avcodec_receive_packet(codec, e.packet);
    // EAGAIN means the encoder wants more input and EOF means a flush is complete; either ends
    // this round as a success.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) return Fail("encoder failed");
    // Packets leave the encoder in the codec time base (1/fps or 1/sampleRate). The muxer may set
    // its own stream time base when the header is written, so each packet is converted.
    av_packet_rescale_ts(e.packet, codec->time_base, stream->time_base);
    e.packet->stream_index = stream->index;
    if (av_interleaved_write_frame(e.format, e.packet) < 0) return Fail("muxer failed");
  }
}

bool OpenVideo(Encoding& e, const MpegMovieRecipe& recipe) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG1VIDEO);
  if (!codec) return Fail("no MPEG-1 video encoder");
  e.video = avcodec_alloc_context3(codec);
  e.video->width = recipe.width;
  e.video->height = recipe.height;
  // The frame index is the timestamp: frame 10 at 25 fps has pts 10, which is 0.4 s.
  e.video->time_base = AVRational{1, recipe.framesPerSecond};
  e.video->framerate = AVRational{recipe.framesPerSecond, 1};
  e.video->pix_fmt = AV_PIX_FMT_YUV420P;
  e.video->bit_rate = recipe.videoBitRate;
  e.video->gop_size = 12;
  e.video->max_b_frames = recipe.maxBFrames;
  // The bit-exact flags here, on the muxer and on the scaler serve the reproducible output
  // described for this encoder.
  e.video->flags |= AV_CODEC_FLAG_BITEXACT;
  e.video->thread_count = 1;
  if (avcodec_open2(e.video, codec, nullptr) < 0) return Fail("cannot open the video encoder");
  e.videoStream = avformat_new_stream(e.format, nullptr);
  e.videoStream->time_base = e.video->time_base;
  avcodec_parameters_from_context(e.videoStream->codecpar, e.video);
  // Input and output have the same size, so the scaler only converts packed RGB24 to planar YUV
  // 4:2:0.
  e.sws = sws_getContext(recipe.width, recipe.height, AV_PIX_FMT_RGB24, recipe.width, recipe.height,
                         AV_PIX_FMT_YUV420P, SWS_POINT | SWS_BITEXACT, nullptr, nullptr, nullptr);
  return e.sws != nullptr || Fail("no colour converter");
}

bool OpenAudio(Encoding& e, const MpegMovieRecipe& recipe) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP2);
  if (!codec) return Fail("no MP2 encoder");
  e.audio = avcodec_alloc_context3(codec);
  e.audio->sample_rate = recipe.sampleRate;
  e.audio->sample_fmt = AV_SAMPLE_FMT_S16;
  av_channel_layout_default(&e.audio->ch_layout, recipe.channels);
  e.audio->bit_rate = recipe.audioBitRate;
  // Audio timestamps count sample frames: a frame starting at sample 44100 has pts 44100 at 44.1
  // kHz, which is 1 s.
  e.audio->time_base = AVRational{1, recipe.sampleRate};
  e.audio->flags |= AV_CODEC_FLAG_BITEXACT;
  if (avcodec_open2(e.audio, codec, nullptr) < 0) return Fail("cannot open the MP2 encoder");
  e.audioStream = avformat_new_stream(e.format, nullptr);
  e.audioStream->time_base = e.audio->time_base;
  avcodec_parameters_from_context(e.audioStream->codecpar, e.audio);
  return true;
}

bool EncodeVideoFrame(Encoding& e, const MpegMovieRecipe& recipe, int index,
                      std::vector<std::uint8_t>& rgb) {
  av_frame_unref(e.frame);
  e.frame->format = AV_PIX_FMT_YUV420P;
  e.frame->width = recipe.width;
  e.frame->height = recipe.height;
  if (av_frame_get_buffer(e.frame, 0) < 0) return Fail("out of memory");
  // The buffer is cleared first, so a frame without paintFrame, or one the callback paints only in
  // part, has black pixels.
  std::fill(rgb.begin(), rgb.end(), 0);
  if (recipe.paintFrame) recipe.paintFrame(index, rgb.data());
  const std::uint8_t* src[1] = {rgb.data()};
  const int srcStride[1] = {recipe.width * 3};
  sws_scale(e.sws, src, srcStride, 0, recipe.height, e.frame->data, e.frame->linesize);
  e.frame->pts = index;
  return Drain(e, e.video, e.videoStream, e.frame);
}

bool EncodeAudioFrame(Encoding& e, const MpegMovieRecipe& recipe, std::int64_t first, int frames) {
  av_frame_unref(e.frame);
  e.frame->format = AV_SAMPLE_FMT_S16;
  e.frame->nb_samples = frames;
  e.frame->sample_rate = recipe.sampleRate;
  av_channel_layout_default(&e.frame->ch_layout, recipe.channels);
  if (av_frame_get_buffer(e.frame, 0) < 0) return Fail("out of memory");
  auto* samples = reinterpret_cast<std::int16_t*>(e.frame->data[0]);
  // S16 is packed, so all channels sit interleaved in one plane. Its size is frames × channels × 2
  // bytes, zeroed so that fillAudio may leave silence.
  std::memset(samples, 0, static_cast<std::size_t>(frames) * recipe.channels * 2);
  if (recipe.fillAudio) recipe.fillAudio(first, frames, samples);
  e.frame->pts = first;
  return Drain(e, e.audio, e.audioStream, e.frame);
}

}  // namespace

std::vector<std::uint8_t> EncodeMpegMovie(const MpegMovieRecipe& recipe) {
  std::vector<std::uint8_t> out;
  av_log_set_level(AV_LOG_ERROR);
  Encoding e;
  if (avformat_alloc_output_context2(&e.format, av_guess_format("mpeg", nullptr, nullptr), nullptr,
                                     nullptr) < 0) {
    Fail("no MPEG-1 system stream muxer");
    return {};
  }
  e.format->flags |= AVFMT_FLAG_BITEXACT;
  constexpr int kIoBufferSize = 64 * 1024;
  auto* ioBuffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  e.io = avio_alloc_context(ioBuffer, kIoBufferSize, 1, &out, nullptr, WritePacketToVector,
                            nullptr);
  e.format->pb = e.io;
  e.frame = av_frame_alloc();
  e.packet = av_packet_alloc();
  // Each stream is opened only when asked for. A failed open returns empty, and the destructor
  // frees whatever was made.
  if ((recipe.withVideo && !OpenVideo(e, recipe)) || (recipe.withAudio && !OpenAudio(e, recipe))) {
    return {};
  }
  if (avformat_write_header(e.format, nullptr) < 0) {
    Fail("cannot write the header");
    return {};
  }
  // Example: 25 frames at 25 fps give 1.0 s, which is 44100 sample frames at 44.1 kHz. Without
  // video, audioOnlySeconds sets the length.
  const double seconds = recipe.withVideo
                             ? static_cast<double>(recipe.frameCount) / recipe.framesPerSecond
                             : recipe.audioOnlySeconds;
  const std::int64_t audioFrames =
      recipe.withAudio ? static_cast<std::int64_t>(seconds * recipe.sampleRate) : 0;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(recipe.width) * recipe.height * 3);
  int videoIndex = 0;
  std::int64_t audioDone = 0;
  // frame_size is the encoder's fixed number of samples per frame (1152 for MP2), and every audio
  // frame is sent at this size.
  const int audioChunk = e.audio ? e.audio->frame_size : 0;
  // Interleave by time so the muxer never buffers far ahead.
  while ((recipe.withVideo && videoIndex < recipe.frameCount) || audioDone < audioFrames) {
    // A stream that has run out gets time 1e30, so the other stream is always picked.
    const double videoTime = recipe.withVideo && videoIndex < recipe.frameCount
                                 ? static_cast<double>(videoIndex) / recipe.framesPerSecond
                                 : 1e30;
    const double audioTime = audioDone < audioFrames
                                 ? static_cast<double>(audioDone) / recipe.sampleRate
                                 : 1e30;
    // Ties go to video. At 25 fps and 44.1 kHz, the order is video 0 (0 s), audio at 0 s and 0.026
    // s, then video 1 (0.04 s) before audio at 0.052 s.
    if (videoTime <= audioTime) {
      if (!EncodeVideoFrame(e, recipe, videoIndex++, rgb)) return {};
    } else {
      const int frames = static_cast<int>(std::min<std::int64_t>(audioChunk, audioFrames - audioDone));
      // Example: 44100 sample frames make 38 full chunks (43776) and a last chunk of 324. That
      // last chunk is still encoded as 1152 frames, so fillAudio is asked for the whole chunk.
      if (frames < audioChunk) {
        // The MP2 encoder takes whole frames only: pad the last one with silence.
        if (!EncodeAudioFrame(e, recipe, audioDone, audioChunk)) return {};
      } else if (!EncodeAudioFrame(e, recipe, audioDone, frames)) {
        return {};
      }
      // Advancing by a whole chunk ends the loop even after a padded last chunk, since audioDone
      // then exceeds audioFrames.
      audioDone += audioChunk;
    }
  }
  // A null frame flushes each encoder, so frames it held back for B-frame reordering come out
  // before the trailer.
  if ((e.video && !Drain(e, e.video, e.videoStream, nullptr)) ||
      (e.audio && !Drain(e, e.audio, e.audioStream, nullptr))) {
    return {};
  }
  if (av_write_trailer(e.format) < 0) {
    Fail("cannot finish the file");
    return {};
  }
  // The trailer's last bytes can still sit in the 64 KiB I/O buffer until this flush passes them
  // to the callback.
  avio_flush(e.io);
  return out;
}

bool WriteMpegMovie(const MpegMovieRecipe& recipe, const char* path) {
  const std::vector<std::uint8_t> bytes = EncodeMpegMovie(recipe);
  // An empty result already means failure and has been reported; no file is created in that case.
  if (bytes.empty()) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // trunc replaces an existing file, and the result is the stream's state after the write.
  return static_cast<bool>(
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())));
}

}  // namespace advrun
