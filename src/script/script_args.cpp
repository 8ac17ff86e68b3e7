/*
 * Turns the argument tokens of commands into values. SplitCommas breaks a token at each comma, and
 * the number readers, slot readers and direction readers convert the pieces. ParseSlotArguments
 * and ParseChannelArguments combine these steps and report the first rule a token breaks as an
 * ArgumentIssue. The fields they return are views into the caller's text, so that text must
 * outlive the result.
 */
#include "script/script_args.h"

#include <climits>

#include "script/save_data.h"

namespace advrun {

int PlainDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Holding the value at INT_MAX + 1 stops further growth and still lets "-2147483648" negate to
    // exactly INT_MIN; "99999999999" stops at INT_MAX + 1 and comes back as INT_MAX.
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  // With no digits the value stays 0, so "abc", "-" and "" all give 0; "-5" reads 5 and then
  // becomes -5.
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

// Unlike PlainDecimal, blanks and signs are rejected: "12" gives 12, "+1" gives nullopt, and ""
// gives 0.
std::optional<int> DigitsValue(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(value);
}

// The result always holds at least one part, and empty parts are kept: "" gives [""], "a,,b" gives
// ["a", "", "b"], and "a," gives ["a", ""].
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

// The bits are A=1, B=2 and C=4, and only these seven spellings are accepted; "BA" or "CBA" give
// nullopt.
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

SlotArguments ParseSlotArguments(std::string_view text, std::size_t fieldCount, bool slotSet) {
  SlotArguments args;
  const auto fields = SplitCommas(text);
  // The slot counts as one field, so fieldCount 2 needs something like "A,x,y"; any extra fields
  // are kept.
  if (fields.size() < fieldCount + 1) {
    args.issue = ArgumentIssue::kMalformed;
    return args;
  }
  if (slotSet) {
    const auto mask = ParseSlotSet(fields[0]);
    if (!mask) {
      args.issue = ArgumentIssue::kMalformed;
      return args;
    }
    args.mask = *mask;
  } else {
    const auto slot = ParseSlot(fields[0]);
    if (!slot) {
      args.issue = ArgumentIssue::kMalformed;
      return args;
    }
    args.slot = *slot;
    // A single slot also fills the mask, so "C" gives slot 2 and mask 4; with a slot set, slot
    // stays 0.
    args.mask = 1u << *slot;
  }
  args.fields.assign(fields.begin() + 1, fields.end());
  return args;
}

ChannelArguments ParseChannelArguments(std::string_view text, std::size_t fieldCount) {
  ChannelArguments args;
  const auto fields = SplitCommas(text);
  if (fields.size() < fieldCount + 1) {
    args.issue = ArgumentIssue::kMalformed;
    return args;
  }
  // PlainDecimal turns non-numeric text into 0, which passes the range check as channel 0; "-1" or
  // any value at or past kSoundEffectChannels gives kBadNumber.
  args.channel = PlainDecimal(fields[0]);
  if (args.channel < 0 || args.channel >= kSoundEffectChannels) {
    args.issue = ArgumentIssue::kBadNumber;
    return args;
  }
  args.fields.assign(fields.begin() + 1, fields.end());
  return args;
}

std::optional<SlideDirection> ParseSlideDirection(std::string_view text) {
  if (text == "top") return SlideDirection::kTop;
  if (text == "bottom") return SlideDirection::kBottom;
  if (text == "left") return SlideDirection::kLeft;
  if (text == "right") return SlideDirection::kRight;
  return std::nullopt;
}

std::optional<ScrollDirection> ParseScrollDirection(std::string_view text) {
  if (text == "up") return ScrollDirection::kUp;
  if (text == "down") return ScrollDirection::kDown;
  if (text == "left") return ScrollDirection::kLeft;
  if (text == "right") return ScrollDirection::kRight;
  return std::nullopt;
}

std::optional<int> ParseSwapSlot(std::string_view text) {
  if (const auto slot = ParseSlot(text)) return slot;
  // Only bare digits are read as numbers, so "2" and "02" give 2, while "3", "-1" and " 1" give
  // nullopt.
  if (IsAllDigits(text) && PlainDecimal(text) <= 2) return PlainDecimal(text);
  return std::nullopt;
}

int TextCommandSpeaker(std::string_view token) {
  const std::size_t first = token.find(',');
  if (first == std::string_view::npos) return 0;
  const std::size_t second = token.find(',', first + 1);
  // In "@text,5,v1" the text between the first and second commas is "5", which gives 5; a token
  // with no comma gives 0, and with no second comma the number runs to the end.
  return PlainDecimal(token.substr(
      first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

std::vector<std::string_view> TextCommandVoices(std::string_view token) {
  std::vector<std::string_view> names;
  const std::size_t first = token.find(',');
  const std::size_t second = first == std::string_view::npos ? first : token.find(',', first + 1);
  // Voices start only after a second comma, so "@text,5" gives none, and "@text,5,,v" gives just
  // "v".
  if (second == std::string_view::npos) return names;
  for (std::string_view name : SplitCommas(token.substr(second + 1))) {
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace advrun
