#pragma once
// CMoviePlayer: one movie file played into a texture. Open prepares the decoder, the two movie
// textures and the sound buffer without starting anything; Run starts from the beginning; every
// frame Advance moves the movie on by the frame's time, shows the newest complete picture and
// keeps the sound filled; PollEnd reports the end of the stream. The movie is paced by the audio
// clock on a sound card, and by the game clock in headless runs, which decode each picture on the
// game's thread when it is due, so a headless run shows the same pictures every time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/graphics_context.h"
#include "movie/movie_sound.h"
#include "movie/movie_texture.h"
#include "platform/audio/audio_device.h"
#include "platform/media/movie_decoder.h"

namespace advrun {

class CMoviePlayer {
 public:
  // What the player plays its sound on and how it is paced.
  struct Output {
    audio::AudioDevice* device = nullptr;  // null: no sound, paced by the game clock
    // Pace by the game clock and wait for the decoder (headless runs and tests).
    bool deterministic = false;
  };

  CMoviePlayer() = default;
  ~CMoviePlayer() { Close(); }
  CMoviePlayer(const CMoviePlayer&) = delete;
  CMoviePlayer& operator=(const CMoviePlayer&) = delete;

  // Opens a game file ("DATA\1\opening": found below the game folder in any letter case). Negative
  // on failure, with a log line that says why; 0 on success. Does not start playback.
  int Open(GraphicsContext& graphics, std::string_view gameName, bool withAudio,
           int volumePercent, const Output& output);
  // The same from bytes in memory (tests and benchmarks).
  int OpenBytes(GraphicsContext& graphics, std::vector<std::uint8_t> bytes, bool withAudio,
                int volumePercent, const Output& output);
  // Starts (or restarts) from the beginning.
  void Run();
  // Moves the movie on by `elapsedMs` of game time and shows the picture of the new moment.
  void Advance(std::uint32_t elapsedMs);
  // -1 once the movie has played to its end (playback is then stopped), else 0.
  int PollEnd();
  // Draws the display texture as one full-screen quad (over the whole 800x600 frame).
  void Draw(GraphicsContext& graphics) const;
  void Close();

  bool IsOpen() const { return decoder_ != nullptr; }
  bool IsRunning() const { return running_; }
  const CMovieTexture& Texture() const { return texture_; }
  // The movie's length in seconds as the container states it (0 when unknown).
  double StopTime() const { return stopTimeSeconds_; }
  // The movie time in milliseconds that the shown picture belongs to.
  std::int64_t NowMs() const { return nowMs_; }

  // The part of the texture that holds the picture.
  float uMax = 1.0f;
  float vMax = 1.0f;

 private:
  int Start(GraphicsContext& graphics, std::unique_ptr<media::ByteSource> source,
            const std::string& name, bool withAudio, int volumePercent, const Output& output);
  std::unique_ptr<media::MovieDecoder> OpenDecoder() const;
  bool PacedByAudio() const;
  media::MovieDecoder::Threading DecoderThreading() const;

  std::unique_ptr<media::MovieDecoder> decoder_;
  CMovieTexture texture_;
  MovieSound sound_;
  bool hasSound_ = false;
  Output output_;
  std::string name_;
  std::string path_;                    // the resolved file, to start again from the beginning
  std::vector<std::uint8_t> bytes_;     // or the bytes
  bool started_ = false;
  bool running_ = false;
  std::int64_t nowMs_ = 0;
  double stopTimeSeconds_ = 0.0;
};

}  // namespace advrun
