#pragma once
// Decoding of the game's movies: MPEG-1 system streams (the .mpg files and the extensionless
// opening) with MPEG-1 or MPEG-2 video and MP2 audio. A worker thread reads and decodes ahead into
// a short queue of pictures and a timeline of PCM; the game asks for the picture of a moment and
// the samples of a range, so it can pace the movie by any clock it likes: the audio clock of the
// sound card, or the game clock of a headless run (then what the worker has not reached yet is
// decoded on the caller's thread, which makes every run show the same pictures). This is the only
// code that sees libav.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/byte_source.h"

namespace advrun::media {

struct MovieStreamInfo {
  int width = 0;   // picture size
  int height = 0;
  int sampleRate = 0;  // audio handed out as interleaved 16-bit PCM
  int channels = 0;    // 1 or 2
  std::int64_t durationMs = 0;  // from the container; 0 when it does not say
};

class MovieDecoder {
 public:
  // How the pictures and sound are decoded.
  enum class Threading {
    kWorker,     // ahead of the game on a worker thread (playback paced by a clock of its own)
    kOnRequest,  // on the caller's thread when asked for (headless runs, which wait for every
                 // picture anyway: a worker would only add a hand-over between threads to each)
  };

  // Opens the stream and starts decoding. nullptr, with the reason in `error`, for anything that is
  // not an MPEG-1 system stream with one MPEG-1/2 video and one MP2 audio stream of sane sizes.
  static std::unique_ptr<MovieDecoder> Open(std::unique_ptr<ByteSource> source,
                                            std::string* error,
                                            Threading threading = Threading::kWorker);
  virtual ~MovieDecoder() = default;

  virtual const MovieStreamInfo& Info() const = 0;

  // Chooses the picture of `timeMs`: the newest whose time is at or before it. True when that is
  // not the picture chosen last (ConvertChosenFrame then gives its pixels). With `wait`, the call
  // first makes sure which picture that is (decoding on the caller's thread what the worker has not
  // reached), so the answer does not depend on thread timing. Decoding kOnRequest, every call
  // behaves as with `wait`.
  virtual bool ChooseFrame(std::int64_t timeMs, bool wait) = 0;
  // Converts the picture chosen last into `pixels` (Info().width x height, 32-bit 0xFFRRGGBB,
  // rows top first, `pitchBytes` apart), which may be a texture's own memory. False when no
  // picture has been chosen yet or the conversion fails.
  virtual bool ConvertChosenFrame(std::uint32_t* pixels, int pitchBytes) = 0;

  // Fills `count` sample frames from absolute sample frame `first` (counted from the start of the
  // movie) into `out`; silence where the movie has no sound. Samples before `first` are dropped:
  // reads go forward. Returns how many of the frames are final (decoded, or silent for good after
  // the end); with `wait` it first decodes until all are.
  virtual std::size_t ReadAudio(std::int64_t first, std::size_t count, bool wait,
                                std::int16_t* out) = 0;

  // The worker has read the whole file; EndTimeMs is then the end of the last picture or sample.
  virtual bool DecodingFinished() const = 0;
  virtual std::int64_t EndTimeMs() const = 0;
  // What a `wait` asked for lay beyond what may be held in memory (the file interleaves badly);
  // waiting is then given up for good.
  virtual bool GaveUpWaiting() const = 0;
  // Pictures decoded so far (tests, diagnostics).
  virtual std::int64_t FramesDecoded() const = 0;
};

}  // namespace advrun::media
