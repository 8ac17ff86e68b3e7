#pragma once
// MPEG-1 system streams made in code: MPEG-1 video and MP2 audio, multiplexed as the game's movie
// files are. The demo generator paints its opening with it and the tests make movies whose every
// frame and sample is known. Output depends only on the input, so generated files are reproducible.
#include <cstdint>
#include <functional>
#include <vector>

namespace advrun {

struct MpegMovieRecipe {
  int width = 320;
  int height = 240;
  int framesPerSecond = 25;  // an MPEG-1 rate: 24, 25, 30, 50 or 60
  int frameCount = 25;
  int videoBitRate = 1500000;
  int maxBFrames = 2;      // B-frames make the decoder reorder, as real movies do
  bool withVideo = true;
  bool withAudio = true;
  int sampleRate = 44100;  // 32000, 44100 or 48000
  int channels = 2;
  int audioBitRate = 192000;
  // Paints frame `index` as packed RGB24 rows (width x 3 bytes each, top row first).
  std::function<void(int index, std::uint8_t* rgb)> paintFrame;
  // Fills `frames` interleaved 16-bit frames starting at sample frame `first`. Without it the
  // audio is silence. The audio lasts as long as the video (frameCount / framesPerSecond).
  std::function<void(std::int64_t first, int frames, std::int16_t* out)> fillAudio;
  // Audio length in seconds when there is no video.
  double audioOnlySeconds = 1.0;
};

// The whole file in memory; empty on failure (a message on stderr says why).
std::vector<std::uint8_t> EncodeMpegMovie(const MpegMovieRecipe& recipe);

// Convenience: writes the file. False on failure.
bool WriteMpegMovie(const MpegMovieRecipe& recipe, const char* path);

}  // namespace advrun
