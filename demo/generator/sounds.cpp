// The demo game's sounds, synthesised in code: the seven system sounds of the screens, a few
// effects (WAV), three loopable music tracks and a handful of spoken-sounding voice lines (Ogg
// Vorbis). They are loose files of the game folder (SOUND\...), as the engine reads them there.
// Everything is deterministic: noise comes from a fixed-seed generator, so every build writes the
// same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "asset_registry.h"
#include "tools/ogg_encoder/ogg_encoder.h"
#include "sound/wav_file.h"

namespace advrun::demo {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Effects and voices use 22.05 kHz, and music uses 44.1 kHz.
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;
constexpr int kVoiceRate = 22050;

// A mono or stereo signal in floating point, -1..1 at full scale.
struct Signal {
  // Defaults to mono at the effect rate. Music and voices set rate and channels before Resize,
  // because Resize depends on both.
  int rate = kEffectRate;
  int channels = 1;
  std::vector<float> samples;  // interleaved

  std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
  void Resize(double seconds) {
    // Reallocates the buffer as silence and drops any earlier samples, so it must come before
    // anything is mixed in.
    samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels),
                   0.0f);
  }
  // Adds a mono value at a frame to every channel, with a pan (-1 left .. 1 right) for stereo.
  void Add(std::size_t frame, float value, float pan = 0.0f) {
    // Frames past the end are dropped silently, so a tone that runs long is cut at the end of the
    // buffer.
    if (frame >= frames()) return;
    if (channels == 1) {
      samples[frame] += value;
    } else {
      // A positive pan only lowers the left channel and a negative pan only the right: pan 0.15
      // gives left 0.85 and right 1.0.
      samples[2 * frame] += value * (1.0f - std::max(pan, 0.0f));
      samples[2 * frame + 1] += value * (1.0f + std::min(pan, 0.0f));
    }
  }
};

// Deterministic white noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // Reinterprets the 32-bit state as signed and divides by 2^31, giving values in [-1, 1). Every
    // draw advances the state, so adding or removing a draw in one sound changes every later sound
    // that shares the generator.
    return static_cast<float>(static_cast<std::int32_t>(state_)) / 2147483648.0f;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass, enough to turn noise into rain, wind or a thump.
class LowPass {
 public:
  LowPass(double cutoffHz, int rate)
      : a_(static_cast<float>(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate))) {}
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_;
  float y_ = 0.0f;
};

// Two-pole resonator at a formant frequency.
class Resonator {
 public:
  Resonator(double hz, double bandwidthHz, int rate) {
    // The pole radius comes from the bandwidth (90 Hz at 22.05 kHz gives about 0.987) and the
    // angle from the centre frequency. The input is scaled by 1 - r.
    const double r = std::exp(-kPi * bandwidthHz / rate);
    b1_ = static_cast<float>(2.0 * r * std::cos(2.0 * kPi * hz / rate));
    b2_ = static_cast<float>(-r * r);
    gain_ = static_cast<float>(1.0 - r);
  }
  // The recursion is y = g x + b1 y[n-1] + b2 y[n-2]. State persists between calls, so each
  // instance filters one continuous stream.
  float operator()(float x) {
    const float y = gain_ * x + b1_ * y1_ + b2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b1_, b2_, gain_;
  float y1_ = 0.0f, y2_ = 0.0f;
};

// Equal temperament from note 69 at 440 Hz: note 72 gives 523.25 Hz and note 81 gives 880 Hz.
double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A plucked or struck tone: a few harmonics with an exponential decay and a short attack.
void AddTone(Signal& s, double startSec, double seconds, double hz, float amplitude,
             double decayPerSec, float pan = 0.0f, int harmonics = 4) {
  const auto start = static_cast<std::size_t>(startSec * s.rate);
  const auto length = static_cast<std::size_t>(seconds * s.rate);
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / s.rate;
    // A 6 ms linear attack and a 20 ms linear release into the end of the tone avoid clicks. With
    // decayPerSec 0 the tone holds steady.
    const double attack = std::min(1.0, t / 0.006);
    const double release = std::min(1.0, (seconds - t) / 0.02);
    const double envelope = attack * release * std::exp(-decayPerSec * t);
    double v = 0.0;
    // Harmonic h is weighted 1/h², so the second harmonic is a quarter of the fundamental.
    for (int h = 1; h <= harmonics; ++h) v += std::sin(2.0 * kPi * hz * h * t) / (h * h);
    s.Add(start + i, static_cast<float>(amplitude * envelope * v), pan);
  }
}

// A bell: inharmonic partials with long decays.
void AddBell(Signal& s, double startSec, double hz, float amplitude, double seconds) {
  // The partial ratios are not whole numbers, and higher partials start quieter (1/(p+1)) and die
  // faster, so the strike sounds metallic and then mellows.
  const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  const double decays[] = {2.2, 3.5, 5.0, 7.0};
  const auto start = static_cast<std::size_t>(startSec * s.rate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * s.rate); ++i) {
    const double t = static_cast<double>(i) / s.rate;
    double v = 0.0;
    for (int p = 0; p < 4; ++p)
      v += std::sin(2.0 * kPi * hz * ratios[p] * t) * std::exp(-decays[p] * t) / (p + 1);
    // There is only a 2 ms attack and no release, so the bell simply stops once seconds have
    // passed.
    s.Add(start + i, static_cast<float>(amplitude * v * std::min(1.0, t / 0.002)));
  }
}

// A soft sustained pad chord for the music's background.
void AddPad(Signal& s, double startSec, double seconds, const std::vector<int>& notes,
            float amplitude) {
  const auto start = static_cast<std::size_t>(startSec * s.rate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * s.rate); ++i) {
    const double t = static_cast<double>(i) / s.rate;
    // The pad fades in and out over 0.3 s. MakeMusic lengthens each pad by the same 0.3 s, so the
    // pads of consecutive bars cross-fade.
    const double envelope = std::min({1.0, t / 0.3, (seconds - t) / 0.3});
    double v = 0.0;
    for (std::size_t n = 0; n < notes.size(); ++n) {
      const double hz = MidiHz(notes[n]);
      // Each note gets a slow 0.5 Hz phase wobble plus a slightly sharp octave (2.003) that beats
      // against it.
      v += std::sin(2.0 * kPi * hz * t + 0.3 * std::sin(2.0 * kPi * 0.5 * t)) +
           0.3 * std::sin(2.0 * kPi * hz * 2.003 * t);
    }
    // Dividing by the note count keeps a chord near the level of a single note. The pan flips
    // between -0.2 and 0.2 every half second of frames.
    s.Add(start + i, static_cast<float>(amplitude * envelope * v / notes.size()),
          (i / (s.rate / 2)) % 2 == 0 ? -0.2f : 0.2f);
  }
}

std::vector<std::int16_t> ToPcm(const Signal& s, float gain = 0.9f) {
  float peak = 0.0f;
  for (float v : s.samples) peak = std::max(peak, std::abs(v));
  // Normalises the loudest sample to gain times full scale: a peak of 2.0 with gain 0.8 scales by
  // 0.4. All-silent input stays zero instead of dividing by zero.
  const float scale = peak > 0.0f ? gain / peak : 0.0f;
  std::vector<std::int16_t> out(s.samples.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<std::int16_t>(
        std::lrint(std::clamp(s.samples[i] * scale, -1.0f, 1.0f) * 32767.0f));
  }
  return out;
}

bool WriteWav(const AssetOutput& out, const std::string& name, const Signal& s, float gain = 0.8f) {
  // Every file is normalised to its own peak, so gain alone sets how loud it is; for example, the
  // beeps pass 0.5.
  return AssetOutput::Write(out.gameDir, name, EncodeWav16(s.channels, s.rate, ToPcm(s, gain)));
}

bool WriteOgg(const AssetOutput& out, const std::string& name, const Signal& s, int serial,
              float gain = 0.8f) {
  const auto ogg = EncodeOggVorbis(ToPcm(s, gain), s.channels, s.rate, 0.3f, serial);
  // An empty encoding counts as failure. Callers hand out the serial numbers, one per file.
  return !ogg.empty() && AssetOutput::Write(out.gameDir, name, ogg);
}

// Folds everything that rings on past the loop point back onto the start, so the track loops
// without a click or a cut-off note.
void WrapTail(Signal& s, std::size_t loopFrames) {
  const auto ch = static_cast<std::size_t>(s.channels);
  // Adds each sample from the loop point onward onto the sample loopFrames earlier, then drops the
  // tail. The offset is whole frames times channels, so the interleaving stays aligned.
  for (std::size_t i = loopFrames * ch; i < s.samples.size(); ++i)
    s.samples[i - loopFrames * ch] += s.samples[i];
  s.samples.resize(loopFrames * ch);
}

// ---- System sounds -------------------------------------------------------------------------

bool MakeSystemSounds(const AssetOutput& out) {
  bool ok = true;
  Signal decide;
  decide.Resize(0.18);
  // Two overlapping rising tones 60 ms apart, 1318.5 Hz then 1760 Hz.
  AddTone(decide, 0.0, 0.08, 1318.5, 0.6f, 20.0);
  AddTone(decide, 0.06, 0.12, 1760.0, 0.6f, 18.0);
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\ok.wav", decide);

  Signal cancel;
  cancel.Resize(0.2);
  // The cancel sound falls instead, from 880 Hz to 587.3 Hz.
  AddTone(cancel, 0.0, 0.09, 880.0, 0.6f, 15.0);
  AddTone(cancel, 0.07, 0.13, 587.3, 0.6f, 15.0);
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\cancel.wav", cancel);

  Signal logo;
  logo.Resize(2.2);
  const int arpeggio[] = {72, 76, 79, 84, 88};
  // Five bell notes 0.12 s apart up an arpeggio from note 72 to note 88. Each is shortened by its
  // start time, so all of them end at 2.2 s.
  for (int i = 0; i < 5; ++i) AddBell(logo, 0.12 * i, MidiHz(arpeggio[i]), 0.5f, 2.2 - 0.12 * i);
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\logo.wav", logo);

  Signal test;  // the level check of the settings: a steady, recognisable chime
  test.Resize(0.8);
  AddBell(test, 0.0, MidiHz(81), 0.6f, 0.8);
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\test.wav", test);

  Signal watch;  // tick-tock
  watch.Resize(0.5);
  Noise noise(7);
  for (int tick = 0; tick < 2; ++tick) {
    LowPass body(tick == 0 ? 3000.0 : 2000.0, watch.rate);
    // Ticks come at 0 and 0.25 s. Each is 400 frames, about 18 ms, of filtered noise with a
    // 60-frame time constant, and the second tick uses a lower cutoff. A fresh filter per tick
    // starts from rest.
    const auto start = static_cast<std::size_t>(0.25 * tick * watch.rate);
    for (std::size_t i = 0; i < 400; ++i)
      watch.Add(start + i, body(noise.Next()) * std::exp(-static_cast<float>(i) / 60.0f));
  }
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\watch01.wav", watch);

  Signal beep1;
  beep1.Resize(0.12);
  // Decay 0 and three harmonics give a steady tone, which is written at gain 0.5, quieter than the
  // other system sounds.
  AddTone(beep1, 0.0, 0.12, 1000.0, 0.5f, 0.0, 0.0f, 3);
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\beep01.wav", beep1, 0.5f);

  Signal beep2;
  beep2.Resize(0.25);
  AddTone(beep2, 0.0, 0.08, 1500.0, 0.5f, 0.0, 0.0f, 3);
  AddTone(beep2, 0.14, 0.08, 1500.0, 0.5f, 0.0, 0.0f, 3);
  ok &= WriteWav(out, "SOUND\\SE\\SYSTEM\\beep02.wav", beep2, 0.5f);
  return ok;
}

// ---- Effects --------------------------------------------------------------------------------

bool MakeEffects(const AssetOutput& out) {
  bool ok = true;
  Noise noise(42);

  Signal door;  // a latch click, a creak and the thump of the door closing
  door.Resize(1.0);
  // The latch click is 300 frames of noise dying with a 40-frame time constant.
  for (std::size_t i = 0; i < 300; ++i)
    door.Add(i, noise.Next() * std::exp(-static_cast<float>(i) / 40.0f) * 0.6f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.45 * door.rate); ++i) {
    const double t = static_cast<double>(i) / door.rate;
    // The creak starts at 0.05 s and glides from 180 to 243 Hz with a 23 Hz wobble, under a
    // half-sine envelope.
    const double hz = 180.0 + 140.0 * t + 25.0 * std::sin(2 * kPi * 23.0 * t);
    door.Add(static_cast<std::size_t>(0.05 * door.rate) + i,
             static_cast<float>(0.25 * std::sin(2 * kPi * hz * t) * std::sin(kPi * t / 0.45)));
  }
  LowPass thumpFilter(300.0, door.rate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.45 * door.rate); ++i) {
    const double t = static_cast<double>(i) / door.rate;
    // The thump at 0.55 s is a 70 Hz sine plus low-passed noise, with decay time constants of
    // about 0.11 s and 0.08 s.
    const float v = static_cast<float>(std::sin(2 * kPi * 70.0 * t) * std::exp(-9.0 * t)) +
                    thumpFilter(noise.Next()) * std::exp(-12.0f * static_cast<float>(t)) * 2.0f;
    door.Add(static_cast<std::size_t>(0.55 * door.rate) + i, v);
  }
  ok &= WriteWav(out, "SOUND\\SE\\door.wav", door);

  Signal rain;  // loops: the last 0.2 s are cross-faded into the start
  rain.Resize(3.2);
  LowPass rainFilter(2500.0, rain.rate);
  for (std::size_t i = 0; i < rain.frames(); ++i) {
    float v = rainFilter(noise.Next()) * 0.5f;
    // A separate draw above 0.9993, after mapping to 0..1, adds a single-sample drop, roughly 15
    // per second at 22.05 kHz. Each frame takes two draws.
    if ((noise.Next() + 1.0f) * 0.5f > 0.9993f) v += 0.8f;  // single drops
    rain.samples[i] = v;
  }
  // The loop keeps 3.0 s of the 3.2 s made. The first 0.2 s (4410 frames) blend from the sound
  // just past the loop point into the original start, so jumping from the last kept frame back to
  // frame 0 continues the noise.
  const std::size_t loop = static_cast<std::size_t>(3.0 * rain.rate);
  const std::size_t fade = rain.frames() - loop;
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / fade;
    rain.samples[i] = rain.samples[i] * w + rain.samples[loop + i] * (1.0f - w);
  }
  rain.samples.resize(loop);
  ok &= WriteWav(out, "SOUND\\SE\\rain.wav", rain, 0.6f);

  Signal wind;  // loops: its gusts repeat exactly four times per loop
  wind.Resize(4.0);
  LowPass windFilter(500.0, wind.rate);
  for (std::size_t i = 0; i < wind.frames(); ++i) {
    const double t = static_cast<double>(i) / wind.rate;
    wind.samples[i] =
        windFilter(noise.Next()) * static_cast<float>(0.6 + 0.4 * std::sin(2 * kPi * t));
  }
  for (std::size_t i = 0; i < 2000; ++i) {  // settle the filter's start into the loop
    const float w = static_cast<float>(i) / 2000.0f;
    wind.samples[i] = wind.samples[i] * w + wind.samples[wind.frames() - 2000 + i] * (1.0f - w);
  }
  ok &= WriteWav(out, "SOUND\\SE\\wind.wav", wind, 0.6f);

  Signal chime;
  chime.Resize(2.0);
  // Two bells, note 76 and then note 72 0.35 s later, each ending with the buffer.
  AddBell(chime, 0.0, MidiHz(76), 0.5f, 2.0);
  AddBell(chime, 0.35, MidiHz(72), 0.5f, 1.65);
  ok &= WriteWav(out, "SOUND\\SE\\chime.wav", chime);

  Signal steps;
  steps.Resize(2.0);
  for (int step = 0; step < 4; ++step) {
    // Four steps 0.45 s apart starting at 0.1 s, alternating brighter and duller filters. Each
    // burst is 2500 frames, about 0.11 s.
    LowPass stepFilter(step % 2 == 0 ? 700.0 : 550.0, steps.rate);
    const auto start = static_cast<std::size_t>((0.1 + 0.45 * step) * steps.rate);
    for (std::size_t i = 0; i < 2500; ++i)
      steps.Add(start + i,
                stepFilter(noise.Next()) * 3.0f * std::exp(-static_cast<float>(i) / 400.0f));
  }
  ok &= WriteWav(out, "SOUND\\SE\\footsteps.wav", steps);
  return ok;
}

// ---- Music ----------------------------------------------------------------------------------

struct Track {
  const char* name;
  double bpm;
  std::vector<int> melody;               // one note per beat, 0 = rest
  std::vector<std::vector<int>> chords;  // one chord per bar of four beats
  double noteDecay;
};

bool MakeMusic(const AssetOutput& out) {
  const Track tracks[] = {
      {"SOUND\\BGM\\title.ogg",
       84.0,
       {76, 79, 84, 83, 81, 79, 76, 0, 74, 77, 81, 79, 77, 76, 74, 0,
        72, 76, 79, 77, 76, 74, 72, 0, 71, 74, 77, 76, 74, 72, 71, 0},
       {{60, 64, 67},
        {62, 65, 69},
        {57, 60, 64},
        {55, 59, 62},
        {53, 57, 60},
        {55, 59, 62},
        {57, 60, 64},
        {55, 59, 62}},
       2.5},
      {"SOUND\\BGM\\theme.ogg",
       112.0,
       {67, 71, 74, 71, 72, 76, 74, 0,  71, 74, 79, 78, 76, 74, 71, 0,
        69, 72, 76, 74, 72, 71, 69, 67, 66, 69, 72, 71, 69, 66, 67, 0},
       {{55, 59, 62},
        {60, 64, 67},
        {55, 59, 62},
        {62, 66, 69},
        {57, 60, 64},
        {60, 64, 67},
        {62, 66, 69},
        {55, 59, 62}},
       4.0},
      {"SOUND\\BGM\\night.ogg",
       66.0,
       {69, 0, 72, 71, 69, 0, 64, 0, 65, 0,  69, 67, 65, 64, 62, 0,
        64, 0, 67, 65, 64, 0, 60, 0, 62, 64, 65, 64, 62, 0,  69, 0},
       {{57, 60, 64},
        {53, 57, 60},
        {48, 52, 55},
        {52, 55, 59},
        {57, 60, 64},
        {50, 53, 57},
        {52, 56, 59},
        {57, 60, 64}},
       1.8},
  };
  bool ok = true;
  int serial = 100;
  for (const Track& track : tracks) {
    const double beat = 60.0 / track.bpm;
    // The loop is as long as the melody: 32 beats, which the eight four-beat chords also fill. At
    // 84 bpm that is about 22.9 s.
    const double loopSeconds = beat * static_cast<double>(track.melody.size());
    Signal music;
    music.rate = kMusicRate;
    music.channels = 2;
    music.Resize(loopSeconds + 2.0);  // room for the last notes to ring, folded back below
    for (std::size_t i = 0; i < track.melody.size(); ++i) {
      if (track.melody[i] == 0) continue;
      // Each note rings for 1.8 beats, overlapping the next one, and is panned slightly right.
      AddTone(music, beat * i, beat * 1.8, MidiHz(track.melody[i]), 0.45f, track.noteDecay, 0.15f);
    }
    for (std::size_t bar = 0; bar < track.chords.size(); ++bar) {
      // Each pad runs 0.3 s past its bar, so the chords cross-fade.
      AddPad(music, beat * 4 * bar, beat * 4 + 0.3, track.chords[bar], 0.22f);
      // The bass plays the chord's first note an octave lower on the first and third beat of each
      // bar, panned left.
      const int root = track.chords[bar][0] - 12;
      for (int b = 0; b < 4; b += 2) {
        AddTone(music, beat * (4 * bar + b), beat * 1.5, MidiHz(root), 0.35f, 2.0, -0.2f, 3);
      }
    }
    // Everything ringing into the 2 s of spare room is folded onto the start before encoding.
    WrapTail(music, static_cast<std::size_t>(loopSeconds * music.rate));
    // Serials 100, 101 and 102 give the three streams distinct numbers.
    ok &= WriteOgg(out, track.name, music, serial++);
  }
  return ok;
}

// ---- Voices ---------------------------------------------------------------------------------

struct Vowel {
  double f1, f2, f3;
};
// First, second and third formant frequencies in Hz for each of the five vowels.
constexpr Vowel kA{800, 1250, 2600}, kI{320, 2300, 3000}, kU{360, 1300, 2400}, kE{520, 1900, 2600},
    kO{520, 850, 2500};

// A line of speech-like sound: a pulse train at a gliding pitch through three formant resonators,
// one vowel per syllable with a breath of noise for the consonant before it.
Signal Speak(const std::vector<Vowel>& syllables, double basePitchHz, double syllableSeconds,
             std::uint32_t seed) {
  Signal s;
  s.rate = kVoiceRate;
  // Leaves room for every syllable plus 0.25 s. Syllables begin 0.05 s in, so 0.2 s of silence
  // stays at the end; aoi_001 lasts 6 × 0.16 + 0.25 = 1.21 s.
  s.Resize(syllables.size() * syllableSeconds + 0.25);
  Noise noise(seed);
  // phase carries across syllables, so the pulse train never jumps at a syllable boundary. The
  // filters, in contrast, are rebuilt each syllable and start from rest.
  double phase = 0.0;
  const auto perSyllable = static_cast<std::size_t>(syllableSeconds * s.rate);
  for (std::size_t n = 0; n < syllables.size(); ++n) {
    const Vowel& v = syllables[n];
    Resonator r1(v.f1, 90, s.rate), r2(v.f2, 110, s.rate), r3(v.f3, 160, s.rate);
    LowPass breath(3500.0, s.rate);
    const auto start = static_cast<std::size_t>(0.05 * s.rate) + n * perSyllable;
    for (std::size_t i = 0; i < perSyllable; ++i) {
      const double t = static_cast<double>(i) / perSyllable;
      // The pitch falls through the line and rises a little inside each syllable.
      const double pitch =
          basePitchHz * (1.15 - 0.25 * (n + t) / syllables.size()) * (1.0 + 0.06 * t);
      phase += pitch / s.rate;
      // A sawtooth from -1 to 1, one cycle per pitch period.
      const float pulse = static_cast<float>(phase - std::floor(phase)) * 2.0f - 1.0f;
      const float voiced = r1(pulse) * 1.0f + r2(pulse) * 0.6f + r3(pulse) * 0.25f;
      const float consonant =
          t < 0.18 ? breath(noise.Next()) * 0.3f * static_cast<float>(1.0 - t / 0.18) : 0.0f;
      // The vowel is silent for the first 12% (negative values are clamped to 0 below), rises over
      // the next 10% and fades over the last 15%. Consonant and vowel therefore overlap briefly.
      const double envelope = std::min({1.0, (t - 0.12) / 0.1, (1.0 - t) / 0.15});
      s.Add(start + i, voiced * static_cast<float>(std::max(envelope, 0.0)) + consonant);
    }
  }
  return s;
}

bool MakeVoices(const AssetOutput& out) {
  struct Line {
    const char* name;
    std::vector<Vowel> syllables;
    double pitch;
    double syllable;
  };
  // In list order, each line gets its own noise seed counting up from 1000 and its own Ogg serial
  // counting up from 200.
  const Line lines[] = {
      {"aoi_001", {kO, kA, kI, kO, kU, kE}, 230.0, 0.16},
      {"aoi_002", {kA, kE, kI, kA, kO, kI, kA}, 240.0, 0.15},
      {"aoi_003", {kU, kO, kE, kA}, 250.0, 0.18},
      {"ren_001", {kA, kA, kO, kU, kI, kE, kO}, 125.0, 0.17},
      {"ren_002", {kE, kO, kA, kI}, 120.0, 0.19},
      {"narration_001", {kO, kI, kE, kA, kU, kO, kA, kE, kI}, 170.0, 0.15},
  };
  bool ok = true;
  int serial = 200;
  std::uint32_t seed = 1000;
  for (const Line& line : lines) {
    ok &= WriteOgg(out, std::string("SOUND\\VOICE\\") + line.name + ".ogg",
                   Speak(line.syllables, line.pitch, line.syllable, seed++), serial++, 0.7f);
  }
  return ok;
}

bool MakeSounds(const AssetOutput& out) {
  // &= keeps going after a failure, so every group is still written and the result is false if any
  // of them failed.
  bool ok = MakeSystemSounds(out);
  ok &= MakeEffects(out);
  ok &= MakeMusic(out);
  ok &= MakeVoices(out);
  return ok;
}

}  // namespace
ADVRUN_DEMO_GENERATOR("sounds", MakeSounds);
}  // namespace advrun::demo
