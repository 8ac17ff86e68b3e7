// The decoding worker: reads packets, decodes pictures into a short queue (as references to the
// decoder's frames, converted only when the game shows them) and sound into the audio timeline.
// A game that waits for a picture or sound the worker has not reached yet (headless runs) decodes
// it on its own thread rather than sleeping until the worker gets there: either thread may decode
// the next packet, one at a time, so the file is still read once and in order, and the pictures
// shown depend only on their timestamps. On a busy machine every wake-up of a sleeping thread waits
// for a free core; a stopped worker is therefore woken only once several pictures have room.
#include "platform/media/libav_movie_decoder.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/media/audio_timeline.h"
#include "platform/media/movie_container.h"
#include "platform/media/yuv_to_argb.h"

namespace advrun::media {
namespace {

// Pictures decoded ahead of the one shown. Each holds the decoder's frame (YUV), not a converted
// copy, so the queue stays small.
constexpr std::size_t kMaxQueuedPictures = 8;
// A worker stopped by a full queue starts again only once the queue has drained to this.
constexpr std::size_t kResumeQueuedPictures = kMaxQueuedPictures / 2;
// While less sound than this is decoded, pictures may pile up to the larger limit.
constexpr std::int64_t kMinQueuedAudioMs = 1500;
// (counted in picture bytes: a multiplexer may pack seconds of small pictures ahead of the sound).
constexpr std::size_t kMaxPictureBytesForSound = std::size_t{64} << 20;
// Sound decoded ahead. The worker stops reading beyond this even while pictures are missing, so a
// badly interleaved file cannot fill memory.
constexpr std::int64_t kMaxQueuedAudioMs = 10000;
// A worker stopped by that limit starts again once the sound has drained to this.
constexpr std::int64_t kResumeQueuedAudioMs = kMaxQueuedAudioMs - 2000;
// A timestamp jumping further than this past the previous picture is treated as damage: the
// picture follows on after the previous one instead of stalling the movie.
constexpr double kMaxTimestampJumpMs = 5000.0;

struct Picture {
  double timeMs = 0;
  AVFrame* frame = nullptr;
};

class LibavMovieDecoder final : public MovieDecoder {
 public:
  LibavMovieDecoder(std::unique_ptr<MovieContainer> container, Threading threading)
      : c_(std::move(container)), audio_(c_->info.channels) {
    packet_ = av_packet_alloc();
    decoded_ = av_frame_alloc();
    if (threading == Threading::kWorker) {
      worker_ = std::thread([this] { Run(); });
    } else {
      alwaysCatchUp_ = true;  // nobody else decodes
    }
  }

  ~LibavMovieDecoder() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    workerWake_.notify_one();
    if (worker_.joinable()) worker_.join();
    for (Picture& p : pictures_) av_frame_free(&p.frame);
    av_frame_free(&shown_);
    av_frame_free(&decoded_);
    av_packet_free(&packet_);
    sws_freeContext(scaler_);
    av_channel_layout_uninit(&resamplerLayout_);
  }

  const MovieStreamInfo& Info() const override { return c_->info; }

  bool ChooseFrame(std::int64_t timeMs, bool wait) override {
    std::unique_lock<std::mutex> lock(mutex_);
    const double time = static_cast<double>(timeMs);
    DropPicturesBefore(time);
    if (wait || alwaysCatchUp_) {
      CatchUp(lock, [&] {
        DropPicturesBefore(time);
        return PictureKnown(time);
      });
    }
    // The newest picture not after timeMs.
    AVFrame* chosen = nullptr;
    if (!pictures_.empty() && pictures_.front().timeMs <= time) {
      chosen = pictures_.front().frame;
      pictures_.pop_front();
      queuedPictureBytes_ -= pictureBytes_;
    }
    const bool wakeWorker = WorkerCanGoOn();
    lock.unlock();
    if (wakeWorker) workerWake_.notify_one();
    if (!chosen) return false;
    av_frame_free(&shown_);
    shown_ = chosen;
    return true;
  }

  bool ConvertChosenFrame(std::uint32_t* pixels, int pitchBytes) override {
    return shown_ && pixels && Convert(shown_, pixels, pitchBytes);
  }

  std::size_t ReadAudio(std::int64_t first, std::size_t count, bool wait,
                        std::int16_t* out) override {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::int64_t needEnd = first + static_cast<std::int64_t>(count);
    audio_.DropBefore(first);
    if (wait || alwaysCatchUp_) {
      CatchUp(lock, [&] { return finished_ || audio_.EndFrame() >= needEnd; });
    }
    std::size_t final = audio_.Read(first, count, out);
    if (finished_) final = count;  // nothing more will come: the rest is silence for good
    const bool wakeWorker = WorkerCanGoOn();
    lock.unlock();
    if (wakeWorker) workerWake_.notify_one();
    return final;
  }

  bool DecodingFinished() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
  }
  std::int64_t EndTimeMs() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    const double audioEnd = static_cast<double>(audio_.EndFrame()) * 1000.0 / c_->info.sampleRate;
    return static_cast<std::int64_t>(std::ceil(std::max(lastPictureEndMs_, audioEnd)));
  }
  bool GaveUpWaiting() const override { return gaveUp_.load(); }
  std::int64_t FramesDecoded() const override { return framesDecoded_.load(); }

 private:
  // Decodes on the caller's thread until `ready` holds. The worker may be decoding the next packet
  // meanwhile; then this waits for that one packet and looks again. When what is waited for lies
  // beyond what may be held in memory (a badly interleaved file), waiting is given up for good.
  template <typename Ready>
  void CatchUp(std::unique_lock<std::mutex>& lock, Ready ready) {
    while (!gaveUp_.load() && !ready()) {
      if (!RoomToRead(kMaxQueuedPictures, kMaxQueuedAudioMs)) {
        gaveUp_ = true;
        return;
      }
      lock.unlock();
      {
        std::lock_guard<std::mutex> decoding(decodeMutex_);
        DecodeStep();
      }
      lock.lock();
    }
  }

  // The picture of `time` is known once a later one is decoded (or nothing more will come).
  bool PictureKnown(double time) const {
    return finished_ || (!pictures_.empty() && pictures_.back().timeMs > time);
  }

  // Reader side, under the lock, after it took or dropped something: whether the stopped worker
  // has room again (the caller wakes it after unlocking).
  bool WorkerCanGoOn() const {
    return workerIdle_ && RoomToRead(kResumeQueuedPictures, kResumeQueuedAudioMs);
  }

  // Keeps at most one picture at or before `time` (the newest), so the worker has room to decode
  // the ones after it.
  void DropPicturesBefore(double time) {
    while (pictures_.size() >= 2 && pictures_[1].timeMs <= time) {
      av_frame_free(&pictures_.front().frame);
      pictures_.pop_front();
      queuedPictureBytes_ -= pictureBytes_;
    }
  }

  // MPEG-1 pictures (4:2:0, limited range, at the stream's size) take our own SIMD converter,
  // which is faster than swscale's; anything else (4:2:2 MPEG-2, a size changed mid-stream) goes
  // through swscale.
  bool ConvertsItself(const AVFrame* frame) const {
    return HasFastYuv420Conversion() && frame->format == AV_PIX_FMT_YUV420P &&
           frame->color_range != AVCOL_RANGE_JPEG && frame->width == c_->info.width &&
           frame->height == c_->info.height && frame->linesize[0] > 0 && frame->linesize[1] > 0 &&
           frame->linesize[1] == frame->linesize[2];
  }

  bool Convert(const AVFrame* frame, std::uint32_t* pixels, int pitchBytes) {
    if (ConvertsItself(frame)) {
      const Yuv420Picture picture{frame->data[0],     frame->data[1],     frame->data[2],
                                  frame->linesize[0], frame->linesize[1], frame->width,
                                  frame->height};
      ConvertYuv420ToArgb(picture, pixels, pitchBytes);
      return true;
    }
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height,
                                   static_cast<AVPixelFormat>(frame->format), c_->info.width,
                                   c_->info.height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                   nullptr, nullptr);
    if (!scaler_) return false;
    std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(pixels), nullptr, nullptr, nullptr};
    const int dstStride[4] = {pitchBytes, 0, 0, 0};
    return sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, dst, dstStride) > 0;
  }

  // The worker reads on while there is room for pictures and the sound is not too far ahead, and
  // also while the sound runs short, so a reader waiting for sound is never stuck behind a full
  // picture queue. Once stopped, it waits for the lower marks before it starts again.
  bool RoomToRead(std::size_t maxPictures, std::int64_t maxAudioMs) const {
    const std::int64_t rate = c_->info.sampleRate;
    const std::int64_t queuedAudio = audio_.Queued();
    return stop_ ||
           (pictures_.size() < maxPictures && queuedAudio < maxAudioMs * rate / 1000) ||
           (queuedPictureBytes_ < kMaxPictureBytesForSound &&
            queuedAudio < kMinQueuedAudioMs * rate / 1000);
  }

  void Run() {
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!RoomToRead(kMaxQueuedPictures, kMaxQueuedAudioMs)) {
          workerIdle_ = true;
          workerWake_.wait(lock, [this] {
            return RoomToRead(kResumeQueuedPictures, kResumeQueuedAudioMs);
          });
          workerIdle_ = false;
        }
        if (stop_ || finished_) return;
      }
      std::lock_guard<std::mutex> decoding(decodeMutex_);
      DecodeStep();
    }
  }

  // Reads and decodes one packet; at the end of the file (or a read error: what was decoded is
  // played) drains the decoders and marks the movie finished. Called with decodeMutex_ held.
  void DecodeStep() {
    if (atEnd_) return;
    if (av_read_frame(c_->format, packet_) >= 0) {
      if (packet_->stream_index == c_->videoIndex) {
        DecodePackets(c_->video, packet_);
      } else if (packet_->stream_index == c_->audioIndex) {
        DecodePackets(c_->audio, packet_);
      }
      av_packet_unref(packet_);
      return;
    }
    DecodePackets(c_->video, nullptr);
    DecodePackets(c_->audio, nullptr);
    atEnd_ = true;
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }

  // Sends one packet (null: the end) and takes every frame the decoder gives back. A damaged
  // packet is passed over: the decoder picks up again at the next good one.
  void DecodePackets(AVCodecContext* codec, const AVPacket* packet) {
    if (avcodec_send_packet(codec, packet) < 0 && packet) return;
    for (;;) {
      const int got = avcodec_receive_frame(codec, decoded_);
      if (got < 0) return;
      if (codec == c_->video) {
        AddPicture();
      } else {
        AddSound();
      }
      av_frame_unref(decoded_);
    }
  }

  double TimeMsOf(std::int64_t timestamp, AVRational base) const {
    const std::int64_t us = av_rescale_q(timestamp, base, AV_TIME_BASE_Q) - c_->originUs;
    return static_cast<double>(us) / 1000.0;
  }

  void AddPicture() {
    if (decoded_->width <= 0 || decoded_->height <= 0) return;
    const double step = c_->frameDurationMs;
    double time = lastPictureMs_ < 0 ? 0.0 : lastPictureMs_ + step;
    const std::int64_t ts = decoded_->best_effort_timestamp;
    if (ts != AV_NOPTS_VALUE) {
      const double stamped = TimeMsOf(ts, c_->format->streams[c_->videoIndex]->time_base);
      const bool plausible = lastPictureMs_ < 0
                                 ? stamped >= 0 && stamped < kMaxTimestampJumpMs
                                 : stamped > lastPictureMs_ &&
                                       stamped < lastPictureMs_ + kMaxTimestampJumpMs;
      if (plausible) time = stamped;
    }
    AVFrame* copy = av_frame_clone(decoded_);
    if (!copy) return;
    lastPictureMs_ = time;
    std::lock_guard<std::mutex> lock(mutex_);
    lastPictureEndMs_ = time + step;
    pictures_.push_back(Picture{time, copy});
    queuedPictureBytes_ += pictureBytes_;
    ++framesDecoded_;
  }

  // A damaged or unusual stream may change its sample format, rate or channels between frames:
  // the converter is rebuilt for the new input (the output stays as the movie began).
  bool ResamplerFits() {
    if (decoded_->format == resamplerFormat_ && decoded_->sample_rate == resamplerRate_ &&
        av_channel_layout_compare(&decoded_->ch_layout, &resamplerLayout_) == 0) {
      return true;
    }
    if (decoded_->sample_rate < 1000 || decoded_->sample_rate > 200000 ||
        decoded_->ch_layout.nb_channels < 1 || decoded_->ch_layout.nb_channels > 8) {
      return false;
    }
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, c_->info.channels);
    swr_free(&c_->resampler);
    if (swr_alloc_set_opts2(&c_->resampler, &outLayout, AV_SAMPLE_FMT_S16, c_->info.sampleRate,
                            &decoded_->ch_layout, static_cast<AVSampleFormat>(decoded_->format),
                            decoded_->sample_rate, 0, nullptr) < 0 ||
        swr_init(c_->resampler) < 0) {
      swr_free(&c_->resampler);
      resamplerFormat_ = -1;
      return false;
    }
    resamplerFormat_ = decoded_->format;
    resamplerRate_ = decoded_->sample_rate;
    av_channel_layout_uninit(&resamplerLayout_);
    av_channel_layout_copy(&resamplerLayout_, &decoded_->ch_layout);
    return true;
  }

  void AddSound() {
    if (decoded_->nb_samples <= 0 || !ResamplerFits()) return;
    const int maxOut = swr_get_out_samples(c_->resampler, decoded_->nb_samples);
    if (maxOut <= 0) return;
    pcm_.resize(static_cast<std::size_t>(maxOut) * c_->info.channels);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(pcm_.data())};
    const int frames = swr_convert(c_->resampler, out, maxOut,
                                   const_cast<const std::uint8_t**>(decoded_->extended_data),
                                   decoded_->nb_samples);
    if (frames <= 0) return;
    std::int64_t start = 0;
    if (decoded_->best_effort_timestamp != AV_NOPTS_VALUE) {
      const double ms = TimeMsOf(decoded_->best_effort_timestamp,
                                 c_->format->streams[c_->audioIndex]->time_base);
      if (ms > 0 && ms < kMaxTimestampJumpMs) {
        start = static_cast<std::int64_t>(std::llround(ms * c_->info.sampleRate / 1000.0));
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    audio_.Append(start, pcm_.data(), static_cast<std::size_t>(frames));
  }

  // Decoding state: whichever thread decodes holds decodeMutex_ (taken before mutex_, never after).
  std::mutex decodeMutex_;
  std::unique_ptr<MovieContainer> c_;
  AVPacket* packet_ = nullptr;
  AVFrame* decoded_ = nullptr;
  std::vector<std::int16_t> pcm_;
  int resamplerFormat_ = -1;  // the input the converter was made for
  int resamplerRate_ = 0;
  AVChannelLayout resamplerLayout_{};
  double lastPictureMs_ = -1.0;
  bool atEnd_ = false;

  // Main thread only.
  AVFrame* shown_ = nullptr;
  SwsContext* scaler_ = nullptr;

  mutable std::mutex mutex_;
  bool alwaysCatchUp_ = false;          // decoding on request only
  std::condition_variable workerWake_;  // the worker waits here for room
  bool workerIdle_ = false;
  std::deque<Picture> pictures_;
  AudioTimeline audio_;
  double lastPictureEndMs_ = 0.0;
  // Pictures are counted at the stream's size (a 4:2:0 picture: 1.5 bytes per pixel).
  const std::size_t pictureBytes_ =
      static_cast<std::size_t>(c_->info.width) * static_cast<std::size_t>(c_->info.height) * 3 / 2;
  std::size_t queuedPictureBytes_ = 0;
  bool finished_ = false;
  bool stop_ = false;
  std::atomic<bool> gaveUp_{false};
  std::atomic<std::int64_t> framesDecoded_{0};
  std::thread worker_;
};

}  // namespace

std::unique_ptr<MovieDecoder> OpenLibavMovieDecoder(std::unique_ptr<ByteSource> source,
                                                    std::string* error,
                                                    MovieDecoder::Threading threading) {
  av_log_set_level(AV_LOG_QUIET);  // damage is reported by our own log lines
  auto container = std::make_unique<MovieContainer>();
  if (!container->Open(std::move(source), error)) return nullptr;
  return std::make_unique<LibavMovieDecoder>(std::move(container), threading);
}

}  // namespace advrun::media
