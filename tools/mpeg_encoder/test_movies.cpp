/*
 * Builds the known-content test movie. ColourSecondsRecipe sets size, rate and length. It installs
 * a painter that fills each frame with SecondColour of its second, and an audio filler that writes
 * a 1000 Hz tone in odd seconds. ColourSecondsMovie encodes that recipe with EncodeMpegMovie.
 */
#include "tools/mpeg_encoder/test_movies.h"

#include <cmath>

namespace advrun {

Rgb SecondColour(int second) {
  static constexpr std::array<Rgb, 8> kColours = {{{220, 30, 30},
                                                   {30, 200, 40},
                                                   {40, 50, 220},
                                                   {230, 220, 40},
                                                   {40, 210, 220},
                                                   {210, 40, 200},
                                                   {235, 235, 235},
                                                   {20, 20, 20}}};
  // The index wraps modulo eight, so second 9 gets the entry at index 1.
  return kColours[static_cast<std::size_t>(second) % kColours.size()];
}

MpegMovieRecipe ColourSecondsRecipe(int seconds, int width, int height, int framesPerSecond) {
  MpegMovieRecipe recipe;
  recipe.width = width;
  recipe.height = height;
  recipe.framesPerSecond = framesPerSecond;
  // Example: 3 seconds at 25 fps give 75 frames, and the audio length follows the video.
  recipe.frameCount = seconds * framesPerSecond;
  recipe.paintFrame = [width, height, framesPerSecond](int index, std::uint8_t* rgb) {
    // Frame 30 at 25 fps falls in second 1.
    const Rgb c = SecondColour(index / framesPerSecond);
    for (int i = 0; i < width * height; ++i) {
      rgb[3 * i] = static_cast<std::uint8_t>(c.r);
      rgb[3 * i + 1] = static_cast<std::uint8_t>(c.g);
      rgb[3 * i + 2] = static_cast<std::uint8_t>(c.b);
    }
  };
  // The audio filler captures the recipe's default rate and channel count here. Changing
  // sampleRate or channels on the returned recipe leaves the filler using the old values.
  const int rate = recipe.sampleRate;
  const int channels = recipe.channels;
  recipe.fillAudio = [rate, channels](std::int64_t first, int frames, std::int16_t* out) {
    for (int i = 0; i < frames; ++i) {
      const std::int64_t n = first + i;
      // Sample frame 50000 at 44100 Hz lies in second 1, so it carries the tone, with amplitude
      // 12000 written to every channel.
      const bool tone = (n / rate) % 2 == 1;
      const double v = tone ? 12000.0 * std::sin(2.0 * 3.14159265358979 * 1000.0 * n / rate) : 0.0;
      for (int c = 0; c < channels; ++c) out[i * channels + c] = static_cast<std::int16_t>(v);
    }
  };
  return recipe;
}

std::vector<std::uint8_t> ColourSecondsMovie(int seconds, int width, int height,
                                             int framesPerSecond) {
  return EncodeMpegMovie(ColourSecondsRecipe(seconds, width, height, framesPerSecond));
}

}  // namespace advrun
