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
// Decimal digits only (an empty text is 0), saturating; nullopt for any other character.
std::optional<int> DigitsValue(std::string_view text);
std::vector<std::string_view> SplitCommas(std::string_view text);
// "A", "B", "C" -> 0, 1, 2.
std::optional<int> ParseSlot(std::string_view text);
// "A", "B", "C", "AB", "BC", "AC", "ABC" -> slot bits.
std::optional<SlotMask> ParseSlotSet(std::string_view text);

}  // namespace advrun
