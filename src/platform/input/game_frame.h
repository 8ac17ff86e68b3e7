#pragma once
// The per-frame state every screen reads: the frame's time, the pointer, this frame's click flags,
// the window and dialog flags, the game mode, and IsTriggered, the one confirm/cancel test all
// screens share. The game object fills it at the start of each frame (Dispatch); screens below the
// game object get it by reference instead of reaching for the game object.
#include <cstdint>

#include "platform/core/geometry/rect.h"
#include "platform/input/input.h"

namespace advrun {

// Right and bottom both -1: only the mouse counts. Left and top both -1: only the keyboard counts.
inline constexpr Rect kMouseOnly{0, 0, -1, -1};
inline constexpr Rect kKeyboardOnly{-1, -1, 0, 0};

// The kind of IsTriggered: confirm (0, or -1 which a confirmation dialog does not block) or cancel.
inline constexpr int kTriggerConfirmAlways = -1;
inline constexpr int kTriggerConfirm = 0;
inline constexpr int kTriggerCancel = 1;

inline constexpr int kGameAreaWidth = 800;
inline constexpr int kGameAreaHeight = 600;

class GameFrame {
 public:
  explicit GameFrame(CInput& input) : input_(&input) {}

  CInput& Input() { return *input_; }
  const CInput& Input() const { return *input_; }

  // Confirm or cancel this frame: see the rules in the definition.
  bool IsTriggered(int kind, const Rect* rect);

  bool PointerInGameArea() const {
    return cursorPos.x >= 0 && cursorPos.y >= 0 && cursorPos.x < kGameAreaWidth &&
           cursorPos.y < kGameAreaHeight;
  }
  // Alt (either) and Enter held together: never a confirm, always the window switch.
  bool AltEnterHeld() const;

  // The screen run this frame (GM_ values of app/base/game_modes.h); 0 runs nothing.
  std::int32_t GameMode = 0;
  std::uint32_t elapsedMs = 0;
  std::uint32_t frameTime = 0;
  std::uint32_t prevFrameTime = 0;
  PointerPosition cursorPos{};
  bool cursorInside = false;
  bool leftClick = false;
  bool rightClick = false;
  bool windowActive = false;
  bool altEnter = false;
  bool confirmOpen = false;
  bool quitRequested = false;
  // A screen asks for the window/full-screen switch (the settings screen's window-mode row); the
  // dispatcher carries it out at the end of the frame exactly as Alt+Enter.
  bool windowSwitchRequested = false;

 private:
  bool ConfirmKeyPressed();

  CInput* input_;
};

}  // namespace advrun
