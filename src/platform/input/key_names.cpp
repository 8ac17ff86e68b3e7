/*
 * Maps the key names used by input scripts to the game's key codes through a fixed table searched
 * in order; matching is exact and case-sensitive, and an unknown name gives no value.
 */
#include <array>
#include <utility>

#include "platform/input/key_codes.h"

namespace advrun {

std::optional<std::uint8_t> KeyCodeFromName(std::string_view name) {
  // The array size is the entry count, 27; adding a name means raising it.
  static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 27> kNames{{
      {"esc", DIK_ESCAPE},
      {"enter", DIK_RETURN},
      {"space", DIK_SPACE},
      {"backspace", DIK_BACK},
      {"tab", DIK_TAB},
      {"lshift", DIK_LSHIFT},
      {"rshift", DIK_RSHIFT},
      {"lctrl", DIK_LCONTROL},
      {"rctrl", DIK_RCONTROL},
      {"lalt", DIK_LMENU},
      {"ralt", DIK_RMENU},
      {"up", DIK_UP},
      {"down", DIK_DOWN},
      {"left", DIK_LEFT},
      {"right", DIK_RIGHT},
      {"pgup", DIK_PRIOR},
      {"pgdn", DIK_NEXT},
      {"kp3", DIK_NUMPAD3},
      {"kp9", DIK_NUMPAD9},
      {"kpenter", DIK_NUMPADENTER},
      {"1", DIK_1},
      {"2", DIK_2},
      {"3", DIK_3},
      {"4", DIK_4},
      {"q", DIK_Q},
      {"p", DIK_P},
      {"v", DIK_V},
  }};
  for (const auto& [keyName, code] : kNames) {
    if (keyName == name) return code;
  }
  return std::nullopt;
}

}  // namespace advrun
