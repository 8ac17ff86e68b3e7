#include "script/script_args.h"

#include <climits>

namespace advrun {

int PlainDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<int> DigitsValue(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(value);
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
}

std::optional<int> ParseSlot(std::string_view text) {
  if (text == "A") return 0;
  if (text == "B") return 1;
  if (text == "C") return 2;
  return std::nullopt;
}

std::optional<SlotMask> ParseSlotSet(std::string_view text) {
  if (text == "A") return 1u;
  if (text == "B") return 2u;
  if (text == "C") return 4u;
  if (text == "AB") return 3u;
  if (text == "BC") return 6u;
  if (text == "AC") return 5u;
  if (text == "ABC") return 7u;
  return std::nullopt;
}

}  // namespace advrun
