#pragma once
// The game's sound: the sound device (the sound card, or the virtual-time sink of headless runs)
// and the channels on it (music, script and system effects, voices). Every screen that plays sound
// borrows the channels from here, so none of them owns the device and it lives from start-up to
// the end of the program.
#include <cstdint>

#include "app/cadv.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"

namespace advrun {

class GameSound final : public SoundStarter {
 public:
  // Plugs the sound into the game object: created at start-up, advanced every frame, stopped at
  // shutdown.
  void Register(CADV& adv);

  // SoundStarter: opens the device, attaches the channels and applies the volumes of the settings
  // (the title loads the system sounds in its place of the start-up). False leaves the game
  // silent.
  bool CreateSoundDevice(bool headless, const SYSTEMDATA& settings) override;

  // The virtual sink plays exactly the frame's time; a sound card plays on its own.
  void AdvanceFrame(std::uint32_t elapsedMs);
  // Milliseconds of the device clock (0 without a device), for the load times the log reports.
  std::uint64_t NowMs();
  bool IsCreated() const { return device_.IsCreated(); }
  // The device movies play their sound on (null without one).
  audio::AudioDevice* Device() { return device_.device(); }
  CSoundChannels& Channels() { return channels_; }

 private:
  void Stop();

  // The device goes after the channels (member order): every channel holds on to it until it is
  // destroyed.
  CSoundDevice device_;
  CSoundChannels channels_;
};

}  // namespace advrun
