// Sound commands: the eight script sound-effect channels and the music. The channel names and
// flags kept here go into SAVEDATA with each page, so a save restarts the looping sounds; the
// sound side writes the log lines.
#include <optional>
#include <string>

#include "app/base/log.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {

// "n" or "n,value": a channel 0-7 and, when wanted, one more number.
std::optional<int> ScriptEngine::ReadChannel(const std::string& command, std::string* argument,
                                             std::vector<std::string>* rest,
                                             std::size_t fieldCount) {
  *argument = reader_.ReadToken();
  // fieldCount counts the channel, so one less is the number of extra fields wanted. Callers pass
  // 1 for a bare channel and 2 for "n,value".
  const ChannelArguments parsed = ParseChannelArguments(*argument, fieldCount - 1);
  if (parsed.issue == ArgumentIssue::kMalformed) LogArgumentError(command, *argument);
  if (parsed.issue == ArgumentIssue::kBadNumber) LogNumberError(command, *argument);
  // Malformed and bad-number arguments are logged above. Any issue ends the read with no channel.
  if (parsed.issue != ArgumentIssue::kNone) return std::nullopt;
  // Callers that need no extra field pass a null list.
  if (rest) {
    for (std::string_view field : parsed.fields) rest->emplace_back(field);
  }
  return parsed.channel;
}

ScriptEngine::Flow ScriptEngine::CmdSeLoad(const std::string& command) {
  std::string argument;
  std::vector<std::string> rest;
  const auto channel = ReadChannel(command, &argument, &rest, 2);
  // A bad argument here ends the step, while the other sound commands continue.
  if (!channel) return Flow::kEndStep;
  const std::string& file = rest[0];
  const bool loaded = ports_.sound->LoadSoundEffect(*channel, file, Origin());
  // Loading stops any earlier playing state on the channel, whether or not the load succeeds. A
  // failed load empties the name, so a save does not try to load it again.
  state_.sePlaying[*channel] = false;
  state_.seLooping[*channel] = false;
  if (loaded) {
    state_.seNames[*channel] = file;
  } else {
    state_.seNames[*channel].clear();
  }
  return Flow::kEndStep;
}

// "@se_play" plays once, "@se_loop" loops.
ScriptEngine::Flow ScriptEngine::CmdSePlay(const std::string& command) {
  std::string argument;
  const auto channel = ReadChannel(command, &argument, nullptr, 1);
  if (!channel) return Flow::kContinue;
  const bool loop = command == "@se_loop";
  // The flags change only when the sound side reports that playback started.
  if (ports_.sound->PlaySoundEffect(*channel, loop, Origin())) {
    state_.sePlaying[*channel] = true;
    state_.seLooping[*channel] = loop;
  }
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdSeStop(const std::string& command) {
  std::string argument;
  const auto channel = ReadChannel(command, &argument, nullptr, 1);
  if (!channel) return Flow::kContinue;
  ports_.sound->StopSoundEffect(*channel, Origin());
  // The flags are cleared whatever the sound side does with the stop.
  state_.sePlaying[*channel] = false;
  state_.seLooping[*channel] = false;
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdSeVolume(const std::string& command) {
  std::string argument;
  std::vector<std::string> rest;
  const auto channel = ReadChannel(command, &argument, &rest, 2);
  if (!channel) return Flow::kContinue;
  ports_.sound->SetSoundEffectLevel(*channel, PlainDecimal(rest[0]), Origin());
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdSeFadeOut(const std::string& command) {
  std::string argument;
  std::vector<std::string> rest;
  const auto channel = ReadChannel(command, &argument, &rest, 2);
  if (!channel) return Flow::kContinue;
  // While the story skips, fades would outlast the pages they belong to.
  ports_.sound->FadeOutSoundEffect(*channel, PlainDecimal(rest[0]), Skipping(), Origin());
  // The channel counts as stopped as soon as the fade starts, so a save taken mid-fade does not
  // restart the sound.
  state_.sePlaying[*channel] = false;
  state_.seLooping[*channel] = false;
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdBgmPlay(const std::string&) {
  const std::string file = reader_.ReadToken();
  // The file name and flags are recorded without checking whether the music started. Music started
  // here is always recorded as looping.
  ports_.sound->PlayMusic(file, Origin());
  state_.bgmName = file;
  state_.bgmPlaying = true;
  state_.bgmLoop = true;
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdBgmStop(const std::string&) {
  // The stop type and the skip state are passed through to the sound side. The flags are cleared
  // either way.
  const int type = PlainDecimal(reader_.ReadToken());
  ports_.sound->StopMusic(type, Skipping());
  state_.bgmPlaying = false;
  state_.bgmLoop = false;
  return Flow::kContinue;
}

}  // namespace advrun
