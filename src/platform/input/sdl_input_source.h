#pragma once
// The input of a real window: SDL keyboard, mouse and game-controller events turned into the
// device states of InputSource. Presses are latched between two reads, so a key or a button that
// goes down and up again within one frame is still seen down by that frame. Controllers are
// opened as they are plugged in and closed as they are pulled; their buttons act as keys and
// mouse buttons (ControllerState).
#include <functional>
#include <vector>

#include "platform/input/controller_state.h"
#include "platform/input/input_source.h"

union SDL_Event;
struct _SDL_GameController;

namespace advrun {

class SdlInputSource final : public InputSource {
 public:
  // Maps a position in window coordinates to frame pixels (the letterbox of the picture).
  using PointerMapping = std::function<PointerPosition(int windowX, int windowY)>;

  // `windowId` is the SDL id of the game window (0 = any window).
  explicit SdlInputSource(unsigned windowId = 0);
  ~SdlInputSource() override;

  // Feed every SDL event of the pump here.
  void HandleEvent(const SDL_Event& event);
  void SetPointerMapping(PointerMapping mapping) { mapping_ = std::move(mapping); }
  // Moves the system pointer to a frame pixel (the window knows where the picture sits).
  using PointerWarp = std::function<void(PointerPosition framePixel)>;
  void SetPointerWarp(PointerWarp warp) { warp_ = std::move(warp); }
  void MovePointer(PointerPosition framePixel) override {
    if (warp_) warp_(framePixel);
  }

  bool ReadKeyboard(KeyboardDeviceState& out) override;
  bool ReadMouse(MouseDeviceState& out) override;
  int OpenControllers() override;
  void PollControllers() override;
  void CloseControllers() override;
  PointerPosition Pointer() const override;

 private:
  unsigned windowId_;
  PointerMapping mapping_;
  PointerWarp warp_;
  KeyboardDeviceState keysHeld_{};
  KeyboardDeviceState keysSeenDown_{};  // went down since the last read
  std::array<std::uint8_t, 4> buttonsHeld_{};
  std::array<std::uint8_t, 4> buttonsSeenDown_{};
  void AddController(int deviceIndex);
  void RemoveController(int instanceId);

  std::int32_t wheel_ = 0;
  std::vector<_SDL_GameController*> controllers_;
  ControllerState controllerState_;
};

// The game's key code for an SDL scancode; 0 for keys the game's keyboard does not have.
std::uint8_t KeyCodeFromSdlScancode(int scancode);

}  // namespace advrun
