#pragma once
// Movies whose every picture and sample is known, for the tests and the benchmarks: the picture is
// one flat colour that changes every second, and the sound is a tone in odd seconds and silence in
// even ones, so a test can tell from either which second is showing.
#include <array>
#include <cstdint>
#include <vector>

#include "tools/mpeg_encoder/mpeg_encoder.h"

namespace advrun {

struct Rgb {
  int r, g, b;
};

// The colour of second `second` (cycles through eight well-separated colours).
Rgb SecondColour(int second);

// A recipe for `seconds` seconds of the colour movie at the given size and rate.
MpegMovieRecipe ColourSecondsRecipe(int seconds, int width = 160, int height = 120,
                                int framesPerSecond = 25);
std::vector<std::uint8_t> ColourSecondsMovie(int seconds, int width = 160, int height = 120,
                                             int framesPerSecond = 25);

}  // namespace advrun
