/*
 * Hooks the sound into the game object's start, frame and shutdown steps. Frame advances, clock
 * reads and stops reach the device only after CreateSoundDevice has succeeded, so a failed start
 * leaves every later call doing nothing.
 */
#include "app/game_sound.h"

#include "sound/sound_settings.h"

namespace advrun {

void GameSound::Register(CADV& adv) {
  adv.SetSoundStarter(this);
  adv.AddFrameStep([this](std::uint32_t elapsedMs) { AdvanceFrame(elapsedMs); });
  adv.AddShutdownStep([this] { Stop(); });
}

bool GameSound::CreateSoundDevice(bool headless, const SYSTEMDATA& settings) {
  // A failed Create returns before the channels are attached or any volumes applied.
  if (!device_.Create(headless ? SoundOutput::kVirtual : SoundOutput::kSoundCard)) return false;
  channels_.Attach(device_);
  channels_.ApplySettings(SoundSettingsFrom(settings));
  return true;
}

void GameSound::AdvanceFrame(std::uint32_t elapsedMs) {
  if (device_.IsCreated()) device_.AdvanceFrame(elapsedMs);
}

std::uint64_t GameSound::NowMs() {
  return device_.IsCreated() ? device_.device()->NowMs() : 0;
}

void GameSound::Stop() {
  if (device_.IsCreated()) channels_.StopStorySounds();
}

}  // namespace advrun
