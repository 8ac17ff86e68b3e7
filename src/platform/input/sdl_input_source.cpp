#include "platform/input/sdl_input_source.h"

#include <SDL.h>

namespace advrun {
namespace {

// SDL reports wheel notches; the game's mouse reports 120 units per notch.
constexpr int kWheelUnitsPerNotch = 120;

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

}  // namespace

SdlInputSource::SdlInputSource(unsigned windowId) : windowId_(windowId) {}

SdlInputSource::~SdlInputSource() { CloseControllers(); }

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      std::uint8_t code = KeyCodeFromSdlScancode(event.key.keysym.scancode);
      if (code == 0) break;
      if (event.type == SDL_KEYDOWN) {
        keysHeld_[code] = 0x80;
        keysSeenDown_[code] = 0x80;
      } else {
        keysHeld_[code] = 0;
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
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
      wheel_ += notches * kWheelUnitsPerNotch;
      break;
    }
    case SDL_WINDOWEVENT:
      // A window that lost the keyboard gets no key-up events: forget what was held, as the
      // keyboard device of a background window reports nothing held.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keysHeld_.fill(0);
        buttonsHeld_.fill(0);
      }
      break;
    default:
      break;
  }
}

bool SdlInputSource::ReadKeyboard(KeyboardDeviceState& out) {
  for (int code = 0; code < 256; ++code) out[code] = keysHeld_[code] | keysSeenDown_[code];
  keysSeenDown_.fill(0);
  return true;
}

bool SdlInputSource::ReadMouse(MouseDeviceState& out) {
  out = MouseDeviceState{};
  for (int button = 0; button < 4; ++button) {
    out.buttons[button] = buttonsHeld_[button] | buttonsSeenDown_[button];
  }
  buttonsSeenDown_.fill(0);
  out.lZ = wheel_;
  wheel_ = 0;
  return true;
}

int SdlInputSource::OpenControllers() {
  CloseControllers();
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return 0;
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (!SDL_IsGameController(index)) continue;
    if (SDL_GameController* controller = SDL_GameControllerOpen(index)) {
      controllers_.push_back(controller);
      break;  // the first controller that opens is the one kept
    }
  }
  return static_cast<int>(controllers_.size());
}

void SdlInputSource::PollControllers() {
  if (!controllers_.empty()) SDL_GameControllerUpdate();
}

void SdlInputSource::CloseControllers() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  controllers_.clear();
}

PointerPosition SdlInputSource::Pointer() const {
  SDL_Window* window = windowId_ ? SDL_GetWindowFromID(windowId_) : SDL_GetMouseFocus();
  if (window && SDL_GetMouseFocus() == window) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return mapping_ ? mapping_(x, y) : PointerPosition{x, y};
  }
  // The pointer is not over the window, so it is outside the picture whatever its place: the
  // global position tells roughly where (window managers report the window's place with or
  // without its frame), and a result that would fall inside the picture is moved out of it.
  int globalX = 0, globalY = 0;
  SDL_GetGlobalMouseState(&globalX, &globalY);
  int left = 0, top = 0;
  if (window) SDL_GetWindowPosition(window, &left, &top);
  PointerPosition position = mapping_ ? mapping_(globalX - left, globalY - top)
                                      : PointerPosition{globalX - left, globalY - top};
  if (position.x >= 0 && position.y >= 0 && position.x < 800 && position.y < 600) {
    position = {-1, -1};
  }
  return position;
}

}  // namespace advrun
