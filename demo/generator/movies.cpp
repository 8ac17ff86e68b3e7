// The demo's movies, painted and scored in code and encoded as MPEG-1 system streams: the opening
// (about five seconds of a night sky over the hill café with its own little tune) and a short
// story movie (a shooting star), each in full (DATA\1\) and low resolution (DATA\2\).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "asset_registry.h"
#include "tools/mpeg_encoder/mpeg_encoder.h"

namespace advrun::demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Used both for the encoder's frame count and for turning a frame index into seconds in the
// painters; at 25 fps, frame 50 is t = 2.0 s.
constexpr int kFps = 25;

// One background star in unit coordinates: x across 0..1 and y in 0..0.7 of the height. It also
// holds a twinkle phase in radians and a radius in pixels at 800 wide.
struct Star {
  double x, y, phase, size;
};

// Starts from the same seed on every call, so each call yields the same sequence, and
// MakeStars(90) gives exactly the first 90 stars of MakeStars(120).
std::vector<Star> MakeStars(int count) {
  std::vector<Star> stars;
  std::uint32_t state = 20071206u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    // A 32-bit linear congruential step; the top 24 bits divided by 2^24 give a value in [0, 1).
    return static_cast<double>(state >> 8) / 16777216.0;
  };
  // A braced list is evaluated left to right, so each star takes four consecutive draws in x, y,
  // phase, size order; size lands in 0.5..1.5.
  for (int i = 0; i < count; ++i) stars.push_back({next(), next() * 0.7, next() * 2 * kPi, 0.5 + next()});
  return stars;
}

double Smooth(double edge0, double edge1, double x) {
  // Smoothstep: 0 at or below edge0, 1 at or above edge1, and an S curve between them; the
  // midpoint gives 0.5.
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

void Put(std::uint8_t* rgb, int w, int h, int x, int y, double r, double g, double b, double a) {
  // Alpha-blends one colour over a pixel of a tightly packed RGB buffer and drops coordinates
  // outside the frame. At a = 1 the pixel is replaced; at a = 0.25 three quarters of it is kept.
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  std::uint8_t* p = rgb + (static_cast<std::size_t>(y) * w + x) * 3;
  p[0] = static_cast<std::uint8_t>(std::clamp(p[0] * (1 - a) + r * a, 0.0, 255.0));
  p[1] = static_cast<std::uint8_t>(std::clamp(p[1] * (1 - a) + g * a, 0.0, 255.0));
  p[2] = static_cast<std::uint8_t>(std::clamp(p[2] * (1 - a) + b * a, 0.0, 255.0));
}

void Disc(std::uint8_t* rgb, int w, int h, double cx, double cy, double radius, double r, double g,
          double b, double alpha) {
  // Scans the bounding square with two pixels of margin. Coverage radius + 0.5 - distance gives a
  // one-pixel soft edge: with radius 2, a pixel centre 2.2 away gets 0.3 of alpha.
  for (int y = static_cast<int>(cy - radius - 2); y <= static_cast<int>(cy + radius + 2); ++y) {
    for (int x = static_cast<int>(cx - radius - 2); x <= static_cast<int>(cx + radius + 2); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const double a = std::clamp(radius + 0.5 - d, 0.0, 1.0) * alpha;
      if (a > 0) Put(rgb, w, h, x, y, r, g, b, a);
    }
  }
}

// A crescent: the part of one disc that a second, offset disc does not cover, antialiased on both
// edges, so the sky shows through where the shadowed part of the moon would be.
void Crescent(std::uint8_t* rgb, int w, int h, double cx, double cy, double radius, double shadowDx,
              double shadowDy, double shadowRadius, double r, double g, double b) {
  for (int y = static_cast<int>(cy - radius - 2); y <= static_cast<int>(cy + radius + 2); ++y) {
    for (int x = static_cast<int>(cx - radius - 2); x <= static_cast<int>(cx + radius + 2); ++x) {
      const double lit = std::clamp(radius + 0.5 - std::hypot(x + 0.5 - cx, y + 0.5 - cy), 0.0, 1.0);
      const double shade = std::clamp(
          shadowRadius + 0.5 - std::hypot(x + 0.5 - cx - shadowDx, y + 0.5 - cy - shadowDy), 0.0,
          1.0);
      // The lit coverage is reduced by whatever the shadow disc covers, so fully shadowed pixels
      // get 0 and are skipped.
      const double a = lit * (1.0 - shade);
      if (a > 0) Put(rgb, w, h, x, y, r, g, b, a);
    }
  }
}

// A soft halo that fades out from its centre (the moon's and the window's light).
void Glow(std::uint8_t* rgb, int w, int h, double cx, double cy, double radius, double r, double g,
          double b, double strength) {
  for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
    for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
      // Falloff is quadratic in the normalised distance: halfway out, alpha is a quarter of
      // strength, and pixels at or beyond the radius are untouched.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
      if (d < 1.0) Put(rgb, w, h, x, y, r, g, b, strength * (1.0 - d) * (1.0 - d));
    }
  }
}

// The night sky over the hill: a gradient, twinkling stars, the moon rising, the café's lit window.
void PaintNight(std::uint8_t* rgb, int w, int h, double t, double seconds, double moonRise,
                const std::vector<Star>& stars) {
  // Fades in over the first 0.8 s and out over the last 0.8 s. It is applied to every byte at the
  // very end, so stars, moon and house dim together.
  const double fade = Smooth(0.0, 0.8, t) * (1.0 - Smooth(seconds - 0.8, seconds, t));
  for (int y = 0; y < h; ++y) {
    const double v = static_cast<double>(y) / h;
    // A vertical gradient from (10, 12, 50) at the top toward (70, 42, 120) at the bottom row.
    const double r = 10 + 60 * v, g = 12 + 30 * v, b = 50 + 70 * v;
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = rgb + (static_cast<std::size_t>(y) * w + x) * 3;
      p[0] = static_cast<std::uint8_t>(r);
      p[1] = static_cast<std::uint8_t>(g);
      p[2] = static_cast<std::uint8_t>(b);
    }
  }
  // Sizes are authored for 800 wide. The 400-wide movie gets scale 0.5, so both resolutions show
  // the same picture.
  const double scale = w / 800.0;
  for (const Star& s : stars) {
    // Alpha swings between 0.1 and 1.0, and each star is offset by its own phase.
    const double twinkle = 0.55 + 0.45 * std::sin(t * 3.0 + s.phase);
    Disc(rgb, w, h, s.x * w, s.y * h, s.size * scale, 255, 250, 220, twinkle);
  }
  // moonRise 0 puts the moon at 55% of the height and 1 puts it at 20%; at 600 high that is y 330
  // rising to y 120.
  const double moonY = h * (0.55 - 0.35 * moonRise);
  Glow(rgb, w, h, w * 0.78, moonY, 140 * scale, 200, 200, 255, 0.18);
  Crescent(rgb, w, h, w * 0.78, moonY, 46 * scale, 18 * scale, -10 * scale, 40 * scale, 250, 244,
           210);
  // The hill and the café on it.
  for (int x = 0; x < w; ++x) {
    // A Gaussian bump centred at 35% of the width: the ground line sits at 78% of the height and
    // rises to 68% at the crest.
    const double top = h * (0.78 - 0.10 * std::exp(-std::pow((x - w * 0.35) / (w * 0.25), 2)));
    for (int y = static_cast<int>(top); y < h; ++y) Put(rgb, w, h, x, y, 12, 14, 26, 1.0);
  }
  const int houseX = static_cast<int>(w * 0.30), houseY = static_cast<int>(h * 0.60);
  const int houseW = static_cast<int>(90 * scale), houseH = static_cast<int>(60 * scale);
  for (int y = houseY; y < houseY + houseH; ++y) {
    for (int x = houseX; x < houseX + houseW; ++x) Put(rgb, w, h, x, y, 20, 18, 30, 1.0);
  }
  // A gabled roof over the walls and a chimney on its right slope.
  const int roofH = static_cast<int>(28 * scale), eaves = static_cast<int>(8 * scale);
  for (int y = houseY - roofH; y < houseY; ++y) {
    // The half-width grows linearly from 0 at the ridge to half the wall plus the eaves at the
    // bottom row; at scale 1 that is 45 + 8 = 53 pixels.
    const int half = (houseW / 2 + eaves) * (y - (houseY - roofH)) / roofH;
    for (int x = houseX + houseW / 2 - half; x <= houseX + houseW / 2 + half; ++x) {
      Put(rgb, w, h, x, y, 34, 26, 40, 1.0);
    }
  }
  // The chimney starts 4 units above the ridge and ends halfway down the roof, so its lower part
  // merges into the slope.
  for (int y = houseY - roofH - static_cast<int>(4 * scale); y < houseY - roofH / 2; ++y) {
    for (int x = houseX + houseW * 3 / 4; x < houseX + houseW * 3 / 4 + static_cast<int>(9 * scale);
         ++x) {
      Put(rgb, w, h, x, y, 34, 26, 40, 1.0);
    }
  }
  // The window light pulses between 0.5 and 1.0 and drives both the halo strength and the pane's
  // alpha.
  const double glow = 0.75 + 0.25 * std::sin(t * 2.0);
  Glow(rgb, w, h, houseX + houseW * 3 / 8.0, houseY + houseH / 2.0, 60 * scale, 255, 190, 100,
       0.35 * glow);
  for (int y = houseY + houseH / 3; y < houseY + houseH * 2 / 3; ++y) {
    for (int x = houseX + houseW / 4; x < houseX + houseW / 2; ++x) {
      Put(rgb, w, h, x, y, 255, 200, 110, glow);
    }
  }
  // Walks all w * h * 3 bytes, so the buffer must be exactly that tightly packed size.
  for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h * 3; ++i) {
    rgb[i] = static_cast<std::uint8_t>(rgb[i] * fade);
  }
}

// A soft music box: an arpeggio of sine tones with bell-like decays, and a low drone.
double Tune(double t, double seconds) {
  static const double kNotes[] = {523.25, 659.25, 783.99, 987.77, 880.00, 783.99, 659.25, 587.33};
  const double beat = 0.3;
  double v = 0;
  // Note k starts at k * 0.3 s and cycles through the eight pitches. Only the current note and the
  // six before it are summed, because 1.8 s after a note starts its exp(-3 s) decay is below half
  // a percent.
  const int index = static_cast<int>(t / beat);
  for (int k = std::max(0, index - 6); k <= index; ++k) {
    const double since = t - k * beat;
    if (since < 0) continue;
    const double f = kNotes[k % 8];
    // Each note is its fundamental plus an octave at 30%, decaying with exp(-3 × seconds since its
    // start).
    v += 0.22 * std::exp(-since * 3.0) * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t));
  }
  // A quiet low drone that swells in over the first second.
  v += 0.08 * std::sin(2 * kPi * 130.81 * t) * Smooth(0, 1, t);
  return v * (1.0 - Smooth(seconds - 0.8, seconds, t));
}

// A rising whoosh with a chime as the star passes.
double Whoosh(double t, double seconds) {
  // A half-sine envelope: silent at both ends and loudest halfway through.
  const double env = std::sin(kPi * std::clamp(t / seconds, 0.0, 1.0));
  const double chime = t > 0.8 ? 0.3 * std::exp(-(t - 0.8) * 2.5) * std::sin(2 * kPi * 1318.5 * t) : 0;
  // The phase (300 + 400 t) t gives an instantaneous frequency of 300 + 800 t, sweeping from 300
  // Hz to 2220 Hz at 2.4 s. The 1318.5 Hz chime only sounds from 0.8 s.
  return 0.15 * env * std::sin(2 * kPi * (300 + 400 * t) * t) + chime;
}

MpegMovieRecipe Recipe(int w, int h, double seconds, double (*sound)(double, double)) {
  MpegMovieRecipe recipe;
  recipe.width = w;
  recipe.height = h;
  recipe.framesPerSecond = kFps;
  // 5 s gives 125 frames; 2.4 s gives 60.
  recipe.frameCount = static_cast<int>(seconds * kFps);
  // Full resolution gets 4 Mbit/s and the 400-wide version 1.5 Mbit/s.
  recipe.videoBitRate = w >= 800 ? 4000000 : 1500000;
  recipe.sampleRate = 44100;
  recipe.channels = 2;
  // Turns the encoder's running sample index into seconds at 44.1 kHz and clamps the sound to
  // -1..1. It then scales to ±20000 and writes the same value to both interleaved channels.
  recipe.fillAudio = [sound, seconds](std::int64_t first, int frames, std::int16_t* out) {
    for (int i = 0; i < frames; ++i) {
      const double t = static_cast<double>(first + i) / 44100.0;
      const auto v = static_cast<std::int16_t>(std::clamp(sound(t, seconds), -1.0, 1.0) * 20000);
      out[2 * i] = out[2 * i + 1] = v;
    }
  };
  return recipe;
}

bool WriteMovie(const AssetOutput& out, const std::string& name, const MpegMovieRecipe& recipe) {
  const std::vector<std::uint8_t> bytes = EncodeMpegMovie(recipe);
  // An empty encoding counts as failure, and nothing is written.
  return !bytes.empty() && AssetOutput::Write(out.gameDir, name, bytes);
}

bool MakeOpening(const AssetOutput& out) {
  constexpr double kSeconds = 5.0;
  const std::vector<Star> stars = MakeStars(120);
  bool ok = true;
  // Each resolution gets its own recipe. The structured bindings are copied into the painter
  // through init-captures, while stars is captured by reference, so the recipe must be encoded
  // before this function returns, as WriteMovie does.
  for (const auto& [folder, w, h] : {std::tuple{"DATA\\1\\", 800, 600}, {"DATA\\2\\", 400, 300}}) {
    MpegMovieRecipe recipe = Recipe(w, h, kSeconds, Tune);
    recipe.paintFrame = [&stars, w = w, h = h](int index, std::uint8_t* rgb) {
      const double t = static_cast<double>(index) / kFps;
      // The moon rises across the whole movie: moonRise goes from 0 at frame 0 to 1 at 5 s.
      PaintNight(rgb, w, h, t, kSeconds, Smooth(0, kSeconds, t), stars);
    };
    // The write comes before && ok, so the second resolution is still attempted after the first
    // one fails.
    ok = WriteMovie(out, std::string(folder) + "opening", recipe) && ok;
  }
  return ok;
}

bool MakeShootingStar(const AssetOutput& out) {
  constexpr double kSeconds = 2.4;
  const std::vector<Star> stars = MakeStars(90);
  bool ok = true;
  for (const auto& [folder, w, h] : {std::tuple{"DATA\\1\\", 800, 600}, {"DATA\\2\\", 400, 300}}) {
    MpegMovieRecipe recipe = Recipe(w, h, kSeconds, Whoosh);
    recipe.paintFrame = [&stars, w = w, h = h](int index, std::uint8_t* rgb) {
      const double t = static_cast<double>(index) / kFps;
      // The moon is already up (moonRise 1), and the sky fades in and out on the same curve as the
      // star's own fade below.
      PaintNight(rgb, w, h, t, kSeconds, 1.0, stars);
      // The shooting star and its fading tail.
      const double fade = Smooth(0.0, 0.8, t) * (1.0 - Smooth(kSeconds - 0.8, kSeconds, t));
      for (int k = 0; k < 40; ++k) {
        // The head's path position runs from 0 at 0.3 s to 1 at 1.7 s, and each of the 40 tail
        // discs trails 0.006 behind the one before. At t = 1.0 the head is at s 0.5, which is
        // (320, 147) at 800 x 600.
        const double s = std::clamp((t - 0.3) / 1.4 - k * 0.006, 0.0, 1.0);
        const double x = w * (0.1 + 0.6 * s), y = h * (0.12 + 0.25 * s);
        // Tail discs shrink from 2.5 to 0.55 pixels at 800 wide and fade linearly. A disc whose
        // position is clamped to 0 or 1 is hidden, so the star enters and leaves cleanly.
        Disc(rgb, w, h, x, y, (2.5 - k * 0.05) * w / 800.0, 255, 255, 230,
             fade * (1.0 - k / 40.0) * (s > 0 && s < 1 ? 1.0 : 0.0));
      }
    };
    ok = WriteMovie(out, std::string(folder) + "f1add.mpg", recipe) && ok;
  }
  return ok;
}

// && short-circuits: if the opening fails, the shooting star is not made.
bool MakeMovies(const AssetOutput& out) { return MakeOpening(out) && MakeShootingStar(out); }

}  // namespace

ADVRUN_DEMO_GENERATOR("movies", MakeMovies);

}  // namespace advrun::demo
