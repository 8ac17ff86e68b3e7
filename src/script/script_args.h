#pragma once
// Argument conventions shared by the commands: several values in one token separated by ",",
// numbers read with the plain decimal conversion (text that is not a number gives 0), character
// slots "A"-"C" and slot sets "A" .. "ABC".
#include <optional>
#include <string_view>
#include <vector>

#include "script/script_scene.h"

namespace advrun {

// atoi-like: leading blanks, an optional sign, then digits; saturates instead of overflowing.
int PlainDecimal(std::string_view text);
// Non-empty and decimal digits only.
bool IsAllDigits(std::string_view text);

// The head of one entry of a clickable block: a region letter "A"-"G", an entry number and "[".
inline bool IsClickableBlockHead(std::string_view token) {
  if (token.size() < 3 || token.back() != '[' || token[0] < 'A' || token[0] > 'G') return false;
  return IsAllDigits(token.substr(1, token.size() - 2));
}
// Decimal digits only (an empty text is 0), saturating; nullopt for any other character.
std::optional<int> DigitsValue(std::string_view text);
std::vector<std::string_view> SplitCommas(std::string_view text);
// "A", "B", "C" -> 0, 1, 2.
std::optional<int> ParseSlot(std::string_view text);
// "A", "B", "C", "AB", "BC", "AC", "ABC" -> slot bits.
std::optional<SlotMask> ParseSlotSet(std::string_view text);

// How an argument token breaks a command's rule. The interpreter logs the matching shared
// message ("コマンド引数に問題があります。", "数値が異常です", the "(0-2)" range message); the
// lint reports it with the script line.
enum class ArgumentIssue { kNone, kMalformed, kBadNumber, kOutOfRange };

// "slot,field,..." (or "slots,..." for a slot set) with at least `fieldCount` fields after the
// slot.
struct SlotArguments {
  ArgumentIssue issue = ArgumentIssue::kNone;
  int slot = 0;
  SlotMask mask = 0;
  std::vector<std::string_view> fields;  // the values after the slot
};
SlotArguments ParseSlotArguments(std::string_view text, std::size_t fieldCount, bool slotSet);

// "channel,field,...": a sound-effect channel 0-7 and at least `fieldCount` more fields.
struct ChannelArguments {
  ArgumentIssue issue = ArgumentIssue::kNone;
  int channel = 0;
  std::vector<std::string_view> fields;  // the values after the channel
};
ChannelArguments ParseChannelArguments(std::string_view text, std::size_t fieldCount);

// The standing positions of the character slots: indexes into {-86, 0, 144, 288, 376}.
inline constexpr int kStandingPositionCount = 5;
constexpr bool IsStandingPosition(int index) {
  return index >= 0 && index < kStandingPositionCount;
}
// "top", "bottom", "left", "right".
std::optional<SlideDirection> ParseSlideDirection(std::string_view text);
// "up", "down", "left", "right".
std::optional<ScrollDirection> ParseScrollDirection(std::string_view text);
// "@chr_swap_screen" takes a slot letter or its number 0-2.
std::optional<int> ParseSwapSlot(std::string_view text);

// The text command token "@text,N[,voice,voice...]": N (plain decimal) and the voice names
// (empty items dropped).
int TextCommandSpeaker(std::string_view token);
std::vector<std::string_view> TextCommandVoices(std::string_view token);

}  // namespace advrun
