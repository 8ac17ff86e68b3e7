// WAV sound effects are outside data: any bytes must parse or be refused, and whatever parses must
// play through the mixer (once and looping, at any rate and volume) without a fault.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio/mixer.h"
#include "sound/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto sound = advrun::ParseWav(std::span<const std::uint8_t>(data, size));
  if (!sound) return 0;
  advrun::audio::Mixer mixer(44100);
  auto buffer = mixer.CreateBuffer(sound->pcm, sound->data.size());
  if (!buffer) return 0;
  buffer->Write(0, sound->data.data(), sound->data.size());
  const std::uint8_t knob = size > 0 ? data[size - 1] : 0;
  buffer->SetVolume(-static_cast<long>(knob) * 40);
  buffer->SetCurrentPosition(static_cast<std::size_t>(knob) * 3);
  buffer->Play((knob & 1) != 0);
  std::vector<std::int16_t> out(2 * 2048);
  for (int i = 0; i < 4; ++i) mixer.Mix(out.data(), 2048);
  return 0;
}
