// Character commands: loading into a slot's hidden buffer, changes, slides, turns, moves,
// fades, visibility, buffer swaps and shadows. Every slot and position is checked here, so the
// scene is never asked for a slot or a standing position outside its tables.
#include <cstdio>
#include <optional>
#include <string>

#include "app/base/log.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {

// Reads "slot,..." with at least `fieldCount` fields; logs the argument error otherwise.
std::optional<ScriptEngine::SlotArgs> ScriptEngine::ReadSlotArgs(const std::string& command,
                                                                 std::size_t fieldCount,
                                                                 bool slotSet) {
  // The values are read from the command's next token, which starts with the slot.
  SlotArgs args;
  args.text = reader_.ReadToken();
  // fieldCount includes the slot, so @chr_slide_in's 4 means a slot followed by direction,
  // position and speed.
  const SlotArguments parsed = ParseSlotArguments(args.text, fieldCount - 1, slotSet);
  if (parsed.issue != ArgumentIssue::kNone) {
    LogArgumentError(command, args.text);
    return std::nullopt;
  }
  args.slot = parsed.slot;
  args.mask = parsed.mask;
  // Stored as owned copies, so they do not depend on args.text's buffer once args is returned.
  for (std::string_view field : parsed.fields) args.fields.emplace_back(field);
  return args;
}

ScriptEngine::Flow ScriptEngine::CmdChrLoad(const std::string& command) {
  const auto args = ReadSlotArgs(command, 2, false);
  if (!args) return Flow::kEndStep;
  const std::string& file = args->fields[0];
  const LoadResult result = ports_.scene->LoadCharacter(args->slot, "CHR\\" + file);
  // Channels other than 1 are treated as 0, which keeps the chrNames index within its two entries.
  const int channel = result.channel == 1 ? 1 : 0;
  char buffer[1024];
  if (!result.ok) {
    std::snprintf(buffer, sizeof(buffer), "@chr_load failed. no(%d) channel(%d) : %s", args->slot,
                  channel, file.c_str());
    LogScript(kLogError, buffer);
    return Flow::kEndStep;
  }
  std::snprintf(buffer, sizeof(buffer), "@chr_load. no(%d) channel(%d) : %s (DISK %dms/VRAM %dms)",
                args->slot, channel, file.c_str(), result.diskMs, result.vramMs);
  LogScript(kLogDetail, buffer);
  // Only a successful load records the file name for this slot and channel.
  StoreFixedText(saveData_.chrNames[args->slot][channel], file);
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdChrChange(const std::string& command) {
  const auto args = ReadSlotArgs(command, 2, true);
  if (!args) return Flow::kEndStep;
  int duration = PlainDecimal(args->fields[0]);
  // A negative duration is logged but the command still runs, using 0.
  if (duration < 0) {
    LogNumberError(command, args->text);
    duration = 0;
  }
  ports_.scene->StartCharacterChange(args->mask, duration);
  return WaitForScene();
}

// A position outside the table, or a speed that would make the duration infinite, is refused.
bool ScriptEngine::CheckPositionAndSpeed(const std::string& command, const SlotArgs& args,
                                         int position, int speed) {
  // Speed 0 or less is refused, because the scene divides the distance by it and that would never
  // finish.
  if (!IsStandingPosition(position) || speed <= 0) {
    LogNumberError(command, args.text);
    return false;
  }
  return true;
}

ScriptEngine::Flow ScriptEngine::CmdChrSlideIn(const std::string& command) {
  const auto args = ReadSlotArgs(command, 4, false);
  if (!args) return Flow::kEndStep;
  const auto direction = ParseSlideDirection(args->fields[0]);
  if (!direction) {
    LogArgumentError(command, args->text);
    return Flow::kEndStep;
  }
  const int position = PlainDecimal(args->fields[1]);
  const int speed = PlainDecimal(args->fields[2]);
  if (!CheckPositionAndSpeed(command, *args, position, speed)) return Flow::kEndStep;
  ports_.scene->StartCharacterSlideIn(args->slot, *direction, position, speed);
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdChrSlideOut(const std::string& command) {
  const auto args = ReadSlotArgs(command, 3, false);
  if (!args) return Flow::kEndStep;
  const auto direction = ParseSlideDirection(args->fields[0]);
  if (!direction) {
    LogArgumentError(command, args->text);
    return Flow::kEndStep;
  }
  const int speed = PlainDecimal(args->fields[1]);
  // Slide-out takes no position, so 0 is passed in its place and the call is left to check the
  // speed.
  if (!CheckPositionAndSpeed(command, *args, 0, speed)) return Flow::kEndStep;
  ports_.scene->StartCharacterSlideOut(args->slot, *direction, speed);
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdChrTurn(const std::string& command) {
  const auto args = ReadSlotArgs(command, 2, true);
  if (!args) return Flow::kEndStep;
  ports_.scene->StartCharacterTurn(args->mask, PlainDecimal(args->fields[0]));
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdChrMove(const std::string& command) {
  const auto args = ReadSlotArgs(command, 3, false);
  if (!args) return Flow::kEndStep;
  const int position = PlainDecimal(args->fields[0]);
  const int speed = PlainDecimal(args->fields[1]);
  if (!CheckPositionAndSpeed(command, *args, position, speed)) return Flow::kEndStep;
  ports_.scene->StartCharacterMove(args->slot, position, speed);
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdChrSetPos(const std::string& command) {
  const auto args = ReadSlotArgs(command, 2, false);
  // Set-position, show, hide, swap and shadow return kContinue even on a bad argument. The timed
  // commands return kEndStep.
  if (!args) return Flow::kContinue;
  const int position = PlainDecimal(args->fields[0]);
  // Speed 1 is passed only to satisfy the check, so the position alone decides.
  if (!CheckPositionAndSpeed(command, *args, position, 1)) return Flow::kContinue;
  ports_.scene->SetCharacterPosition(args->slot, position);
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdChrShow(const std::string& command) {
  const auto args = ReadSlotArgs(command, 1, false);
  if (args) ports_.scene->SetCharacterVisible(args->slot, true);
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdChrHide(const std::string& command) {
  const auto args = ReadSlotArgs(command, 1, false);
  if (args) ports_.scene->SetCharacterVisible(args->slot, false);
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdChrFade(const std::string& command) {
  const auto args = ReadSlotArgs(command, 2, true);
  if (!args) return Flow::kEndStep;
  ports_.scene->StartCharacterFade(args->mask, PlainDecimal(args->fields[0]),
                                   command == "@chr_fade_in");
  return WaitForScene();
}

// The slot may be written as a letter or as its number 0-2.
ScriptEngine::Flow ScriptEngine::CmdChrSwapScreen(const std::string& command) {
  const std::string argument = reader_.ReadToken();
  // ParseSwapSlot accepts a letter or a digit from 0 to 2. Anything else is logged as a range
  // error, not an argument error.
  const std::optional<int> slot = ParseSwapSlot(argument);
  if (!slot) {
    LogRangeError(command, argument);
    return Flow::kContinue;
  }
  ports_.scene->SwapCharacterBuffers(*slot);
  return Flow::kContinue;
}

ScriptEngine::Flow ScriptEngine::CmdChrShadow(const std::string& command) {
  const auto args = ReadSlotArgs(command, 2, false);
  if (!args) return Flow::kContinue;
  const std::string& word = args->fields[0];
  // The comparison is exact and case-sensitive, so "ON" is refused.
  if (word != "on" && word != "off") {
    LogArgumentError(command, args->text);
    return Flow::kContinue;
  }
  ports_.scene->SetCharacterShadow(args->slot, word == "on");
  return Flow::kContinue;
}

// "@shadow" takes one word and has no effect; it is accepted silently.
ScriptEngine::Flow ScriptEngine::CmdShadow(const std::string&) {
  // The word is still read, so that it is not taken as the next command.
  reader_.ReadToken();
  return Flow::kContinue;
}

}  // namespace advrun
