#pragma once
// The game modes: which screen the game object's dispatch runs each frame (GameFrame::GameMode).
// Values with no screen behind them run nothing. Every layer that switches screens or remembers
// where a script came from names the modes from here.
#include <cstdint>

namespace advrun {

enum GameModeValue : std::int32_t {
  GM_NONE = 0,
  GM_OPENING = 1,
  GM_STORY = 2,
  GM_SAVELOAD = 3,
  GM_OPTION = 4,
  GM_BACKLOG = 5,
  GM_TITLE = 6,
  GM_CGMODE = 8,
  GM_OMOIDEMODE = 9,
  GM_SOUNDMODE = 12,
};

// One past the highest mode value: the size of the dispatcher's mode table.
inline constexpr int kGameModeCount = 13;

}  // namespace advrun
