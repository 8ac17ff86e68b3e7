/*
 * Turns SDL events into the keyboard, mouse and controller states of InputSource. HandleEvent only
 * updates the held and went-down arrays, the wheel sum and the controller state. ReadKeyboard and
 * ReadMouse merge those into the output and then clear the latches and the wheel, so a press
 * between two reads is reported at least once. Controllers are opened by OpenControllers and by
 * device-added events, matched by instance id, and closed on removal or destruction. Pointer is
 * answered from SDL's mouse state at call time, not from events.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace advrun {
namespace {

// SDL reports wheel notches; the game's mouse reports 120 units per notch.
constexpr int kWheelUnitsPerNotch = 120;

// Only the left, right and middle buttons map to the first three slots; any other SDL button gives
// -1 and its events are ignored.
int GameButton(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Controller buttons not listed here give nullopt, and HandleEvent ignores them.
std::optional<ControllerButton> ButtonOf(std::uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return ControllerButton::kA;
    case SDL_CONTROLLER_BUTTON_B:
      return ControllerButton::kB;
    case SDL_CONTROLLER_BUTTON_BACK:
      return ControllerButton::kBack;
    case SDL_CONTROLLER_BUTTON_START:
      return ControllerButton::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return ControllerButton::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return ControllerButton::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return ControllerButton::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return ControllerButton::kDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return ControllerButton::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return ControllerButton::kDpadRight;
    default:
      return std::nullopt;
  }
}

// SDL names a removed device by instance id, not by device index, so open controllers are matched
// through this.
int InstanceIdOf(SDL_GameController* controller) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

SdlInputSource::SdlInputSource(unsigned windowId) : windowId_(windowId) {}

// Closing the controllers here also releases whatever they held in controllerState_.
SdlInputSource::~SdlInputSource() { CloseControllers(); }

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::uint8_t code = KeyCodeFromSdlScancode(event.key.keysym.scancode);
      // Keys with no game code are dropped. Keyboard events are not filtered by window, unlike the
      // mouse buttons below.
      if (code == 0) break;
      if (event.type == SDL_KEYDOWN) {
        keysHeld_[code] = 0x80;
        keysSeenDown_[code] = 0x80;
      } else {
        // A key-up clears only the held flag. keysSeenDown_ keeps the press until the next
        // ReadKeyboard, so a key pressed and released between two reads is still reported down
        // once.
        keysHeld_[code] = 0;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // With a nonzero windowId_, clicks in other windows are ignored.
      if (windowId_ != 0 && event.button.windowID != windowId_) break;
      int button = GameButton(event.button.button);
      if (button < 0) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        buttonsHeld_[button] = 0x80;
        buttonsSeenDown_[button] = 0x80;
      } else {
        buttonsHeld_[button] = 0;
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      // Notches are summed until ReadMouse takes them; for example, y = 2 with the flipped
      // direction adds -240.
      wheel_ += notches * kWheelUnitsPerNotch;
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; for the removal below it is an instance id.
      AddController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemoveController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = ButtonOf(event.cbutton.button)) {
        controllerState_.SetButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
        // Trigger values are passed on as SDL reports them; other axes are ignored.
        controllerState_.SetTrigger(ControllerTrigger::kLeft, event.caxis.value);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        controllerState_.SetTrigger(ControllerTrigger::kRight, event.caxis.value);
      }
      break;
    case SDL_WINDOWEVENT:
      // A window that lost the keyboard gets no key-up events: forget what was held, as the
      // keyboard device of a background window reports nothing held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keysHeld_.fill(0);
        buttonsHeld_.fill(0);
        controllerState_.ReleaseAll();
      }
      break;
    default:
      break;
  }
}

bool SdlInputSource::ReadKeyboard(KeyboardDeviceState& out) {
  // Each byte is held OR went-down-since-last-read. Clearing the latch afterwards means the next
  // read reports only keys still held.
  for (int code = 0; code < 256; ++code) out[code] = keysHeld_[code] | keysSeenDown_[code];
  keysSeenDown_.fill(0);
  // Controller buttons are merged in after the keyboard, on top of it.
  controllerState_.AddKeysTo(out);
  return true;
}

bool SdlInputSource::ReadMouse(MouseDeviceState& out) {
  out = MouseDeviceState{};
  for (int button = 0; button < 4; ++button) {
    out.buttons[button] = buttonsHeld_[button] | buttonsSeenDown_[button];
  }
  buttonsSeenDown_.fill(0);
  controllerState_.AddButtonsTo(out);
  // lZ carries the wheel units summed since the last read, and the sum then restarts from zero.
  out.lZ = wheel_;
  wheel_ = 0;
  return true;
}

// Opens the controllers plugged in now; later ones arrive as SDL_CONTROLLERDEVICEADDED.
int SdlInputSource::OpenControllers() {
  // Without the game-controller subsystem nothing is opened and 0 is returned. Otherwise the
  // result counts every open controller, including ones opened earlier.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) AddController(index);
  return static_cast<int>(controllers_.size());
}

void SdlInputSource::AddController(int deviceIndex) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || !SDL_IsGameController(deviceIndex)) return;
  // The devices present at start-up are announced by an event too: open each one once.
  const int instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* open : controllers_) {
    if (InstanceIdOf(open) == instanceId) return;
  }
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
    controllers_.push_back(controller);
  }
}

void SdlInputSource::RemoveController(int instanceId) {
  const auto found =
      std::find_if(controllers_.begin(), controllers_.end(),
                   [&](SDL_GameController* c) { return InstanceIdOf(c) == instanceId; });
  if (found == controllers_.end()) return;
  SDL_GameControllerClose(*found);
  controllers_.erase(found);
  // A pulled controller sends no button-up events: nothing it held may stay down.
  controllerState_.ReleaseAll();
}

void SdlInputSource::PollControllers() {
  // SDL_GameControllerUpdate is only called while some controller is open.
  if (!controllers_.empty()) SDL_GameControllerUpdate();
}

void SdlInputSource::CloseControllers() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
  controllerState_.ReleaseAll();
}

PointerPosition SdlInputSource::Pointer() const {
  // With windowId_ 0, the window under the mouse is used, so the pointer counts as over it
  // whenever some window has mouse focus.
  SDL_Window* window = windowId_ ? SDL_GetWindowFromID(windowId_) : SDL_GetMouseFocus();
  if (window && SDL_GetMouseFocus() == window) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // Window coordinates go through the letterbox mapping when one is set; otherwise they are
    // taken as frame pixels directly.
    return mapping_ ? mapping_(x, y) : PointerPosition{x, y};
  }
  // The pointer is not over the window, so it is outside the picture whatever its place: the
  // global position tells roughly where (window managers report the window's place with or
  // without its frame), and a result that would fall inside the picture is moved out of it.
  int globalX = 0, globalY = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  int left = 0, top = 0;
  // With no window the offset stays 0, and the global position is used as is.
  if (window) SDL_GetWindowPosition(window, &left, &top);
  PointerPosition position = mapping_ ? mapping_(globalX - left, globalY - top)
                                      : PointerPosition{globalX - left, globalY - top};
  // Example: global (1000, 500) with the window at (900, 400) gives (100, 100). If that lands
  // inside 0..799 by 0..599 after mapping, it becomes (-1, -1); anything outside is returned
  // unchanged.
  if (position.x >= 0 && position.y >= 0 && position.x < 800 && position.y < 600) {
    position = {-1, -1};
  }
  return position;
}

}  // namespace advrun
