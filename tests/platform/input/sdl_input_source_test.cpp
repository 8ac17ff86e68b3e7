/*
 * Tests SdlInputSource, which turns SDL events passed to HandleEvent into the keyboard and mouse
 * states CInput reads. KeyCodeFromSdlScancode maps physical SDL scancodes to the game's key codes
 * and gives 0 for anything unmapped or out of range. A press and release that both arrive before a
 * read still give one press. Wheel motion is read once and then zeroed, and losing window focus
 * releases held keys. The last test attaches an SDL virtual controller and drains SDL's own queue,
 * checking that a controller added at run time feeds Enter and Ctrl and that removing it releases
 * them.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/key_codes.h"

namespace advrun {
namespace {

// Only type and scancode are set; the rest of the event is zeroed.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  return event;
}

SDL_Event ButtonEvent(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  return event;
}

TEST(SdlKeyMap, GameKeysComeFromTheirPhysicalKeys) {
  struct Case {
    SDL_Scancode scancode;
    int code;
  };
  // The left and right versions of Alt, Ctrl and Shift, and Enter and keypad Enter, each map to
  // their own code.
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_RETURN, 0x1C},
      {SDL_SCANCODE_LALT, 0x38},   {SDL_SCANCODE_SPACE, 0x39},     {SDL_SCANCODE_KP_9, 0x49},
      {SDL_SCANCODE_KP_3, 0x51},   {SDL_SCANCODE_KP_ENTER, 0x9C},  {SDL_SCANCODE_RALT, 0xB8},
      {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_PAGEDOWN, 0xD1},  {SDL_SCANCODE_LEFT, 0xCB},
      {SDL_SCANCODE_RIGHT, 0xCD},  {SDL_SCANCODE_UP, 0xC8},        {SDL_SCANCODE_DOWN, 0xD0},
      {SDL_SCANCODE_Q, 0x10},      {SDL_SCANCODE_P, 0x19},         {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_4, 0x05},      {SDL_SCANCODE_LCTRL, 0x1D},     {SDL_SCANCODE_RCTRL, 0x9D},
      {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_RSHIFT, 0x36},    {SDL_SCANCODE_TAB, 0x0F},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeFromSdlScancode(c.scancode), c.code) << c.scancode;
  // An unmapped key, a negative scancode and SDL_NUM_SCANCODES, one past the last scancode, all
  // give 0.
  EXPECT_EQ(KeyCodeFromSdlScancode(SDL_SCANCODE_AUDIOPLAY), 0);
  EXPECT_EQ(KeyCodeFromSdlScancode(-3), 0);
  EXPECT_EQ(KeyCodeFromSdlScancode(SDL_NUM_SCANCODES), 0);
}

TEST(SdlInputSource, PressAndReleaseWithinOneFrameIsStillSeenOnce) {
  SdlInputSource source;
  CInput input;
  input.Init(&source);
  // Down and up both arrive before any update.
  source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  source.HandleEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
  source.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT));
  source.HandleEvent(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT));
  input.UpdateKeyboard();
  input.UpdateMouse();
  // The press survives its own release within the frame. The next update shows both up, and no
  // second press.
  EXPECT_TRUE(input.KeyPressed(DIK_SPACE));
  EXPECT_TRUE(input.MouseClicked(1));
  input.UpdateKeyboard();
  input.UpdateMouse();
  EXPECT_FALSE(input.KeyDown(DIK_SPACE));
  EXPECT_FALSE(input.MouseDown(1));
  EXPECT_FALSE(input.KeyPressed(DIK_SPACE));
}

TEST(SdlInputSource, WheelNotchesBecomeGameUnitsAndFocusLossDropsHeldKeys) {
  SdlInputSource source;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // One notch down reads as -120 units, which CInput's more-than-15 rule turns into one -1 step.
  wheel.wheel.y = -1;
  source.HandleEvent(wheel);
  MouseDeviceState mouse;
  ASSERT_TRUE(source.ReadMouse(mouse));
  EXPECT_EQ(mouse.lZ, -120);
  // A second read with no new events gives 0: wheel motion is handed out once.
  ASSERT_TRUE(source.ReadMouse(mouse));
  EXPECT_EQ(mouse.lZ, 0);

  source.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT));
  KeyboardDeviceState keys;
  ASSERT_TRUE(source.ReadKeyboard(keys));
  EXPECT_EQ(keys[DIK_LMENU], 0x80);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Losing focus clears the held Alt level, so no key stays stuck down while the window is away.
  source.HandleEvent(focus);
  ASSERT_TRUE(source.ReadKeyboard(keys));
  EXPECT_EQ(keys[DIK_LMENU], 0);
}

}  // namespace
}  // namespace advrun

namespace advrun {
namespace {

// SDL_JoystickUpdate refreshes joystick state so the pump can queue the changes as events. Every
// queued event is then handed to the source, so device-added, device-removed and button events
// reach it before the test reads.
void DeliverPendingEvents(SdlInputSource& source) {
  SDL_JoystickUpdate();
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) source.HandleEvent(event);
}

// A controller plugged in while the game runs is opened, its A button reaches the game as Enter
// (the keyboard's own state merged with it), and pulling it while A is held releases Enter.
TEST(SdlInputSourceController, AVirtualControllerIsHotPluggedAndPulled) {
  // Allows joystick events without a focused window; a test run has none.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Skip rather than fail where the controller subsystem cannot start.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  SdlInputSource source;
  // Drain startup events so the later ones belong to this test.
  DeliverPendingEvents(source);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Declaring every controller axis and button gives the virtual device a slot for each.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  // A device without a controller mapping is not a game controller. Undo the attach and the
  // subsystem start before skipping.
  if (!SDL_IsGameController(index)) {
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    GTEST_SKIP() << "this SDL gives virtual joysticks no controller mapping";
  }
  // This handle is used only to set the virtual button and axis values.
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  ASSERT_NE(joystick, nullptr);
  DeliverPendingEvents(source);  // the device-added event opens it

  CInput input;
  input.Init(&source);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  // Full-scale right trigger, which the controller mapping turns into a held Ctrl.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  DeliverPendingEvents(source);
  input.UpdateKeyboard();
  EXPECT_TRUE(input.KeyPressed(DIK_RETURN));
  EXPECT_TRUE(input.KeyDown(DIK_LCONTROL));

  // Closing this handle and detaching the device leaves the removal to come through the event
  // queue.
  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(index);
  DeliverPendingEvents(source);  // the device-removed event
  input.UpdateKeyboard();
  // Pulling the device while A and the trigger are held releases both keys.
  EXPECT_FALSE(input.KeyDown(DIK_RETURN));
  EXPECT_FALSE(input.KeyDown(DIK_LCONTROL));
  // The source's controllers are closed before the subsystem is shut down.
  source.CloseControllers();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace advrun
