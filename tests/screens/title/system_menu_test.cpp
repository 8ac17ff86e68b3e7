// The slide-in system menu on the real input path (scripted events through CInput into the
// frame): its cursor keys with and without save and load, and how it closes.
#include "screens/story/system_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "scene/text_window/text_box.h"

namespace advrun {
namespace {

class SystemMenuRun : public ::testing::Test {
 protected:
  // Plays `frames` frames of `events` (an --input text) with the menu opened before frame 0.
  void Play(const std::string& events, int frames) {
    std::vector<ScriptedInputEvent> parsed;
    std::string error;
    ASSERT_TRUE(ParseInputScript(events, parsed, &error)) << error;
    source_ = ScriptedInputSource(std::move(parsed));
    input_.Init(&source_);
    frame_.windowActive = true;
    textWindow_.ShowWaitMarker(true);
    menu_.Open();
    for (int f = 0; f < frames; ++f) {
      source_.BeginFrame(f);
      input_.UpdateKeyboard();
      input_.UpdateMouse();
      frame_.cursorPos = input_.Pointer();
      frame_.cursorInside = frame_.PointerInGameArea();
      frame_.leftClick = input_.MouseClicked(0);
      frame_.rightClick = input_.MouseClicked(1);
      frame_.elapsedMs = 16;
      menu_.Run(16);
      cursors.push_back(menu_.sysMenuCursor);
    }
  }

  bool saveLoad = true;
  std::vector<int> acted;
  std::vector<int> sounds;
  std::vector<int> cursors;

  ScriptedInputSource source_;
  CInput input_;
  GameFrame frame_{input_};
  GraphicsContext graphics_;  // no renderer: nothing is drawn, everything else runs
  PictureSheet pictures_;
  CTEXTBOX textWindow_;
  SystemMenu menu_{
      frame_, graphics_, pictures_, textWindow_,
      SystemMenu::Ports{[this] { return saveLoad; }, [this](int item) { acted.push_back(item); },
                        [this](int slot) { sounds.push_back(slot); }}};
};

// The items slide from 800.. in at 5.12 px/ms: all four rest after 386 ms (frame 24).
constexpr int kSlidIn = 26;

TEST_F(SystemMenuRun, ArrowsCycleThroughTheItemsThatExist) {
  const std::string keys = "30 key right\n32 key right\n34 key left\n36 key left\n38 key left\n";
  Play(keys, 40);
  // The cursor starts on the close button (4); right wraps to the first item.
  EXPECT_EQ(cursors[29], 4);
  EXPECT_EQ(cursors[30], 0);
  EXPECT_EQ(cursors[32], 1);
  EXPECT_EQ(cursors[34], 0);
  EXPECT_EQ(cursors[36], 4);  // below the first item: the close button
  EXPECT_EQ(cursors[38], 3);
  EXPECT_TRUE(acted.empty());

  // A gallery script has no save and no load: the keys only reach settings, title and close.
  saveLoad = false;
  cursors.clear();
  Play(keys, 40);
  EXPECT_EQ(cursors[30], 2);
  EXPECT_EQ(cursors[32], 3);
  EXPECT_EQ(cursors[34], 2);
  EXPECT_EQ(cursors[36], 4);
  EXPECT_EQ(cursors[38], 3);
}

TEST_F(SystemMenuRun, KeysWaitUntilTheMenuHasArrived) {
  Play("2 key right\n4 key enter\n", kSlidIn);
  EXPECT_EQ(cursors.back(), 4);
  EXPECT_TRUE(acted.empty());
  EXPECT_TRUE(menu_.sysMenuOpen);
}

TEST_F(SystemMenuRun, EnterActsOnTheCursorAndAClickOnThePointedItem) {
  Play("30 key right\n32 key right\n34 key right\n36 key enter\n", 40);
  EXPECT_EQ(acted, std::vector<int>{2});
  // Load rests at x 368-496; the click selects and decides it.
  acted.clear();
  Play("30 click 400 428\n", 34);
  EXPECT_EQ(acted, std::vector<int>{1});
  EXPECT_EQ(sounds.back(), 0);  // the ok sound
}

TEST_F(SystemMenuRun, EscapeRightClickAndBackspaceSlideItOutAndBringTheMarkerBack) {
  for (const char* close :
       {"30 key esc\n", "30 rclick 400 300\n", "30 key backspace\n", "30 click 768 428\n"}) {
    sounds.clear();
    Play(close, 60);
    EXPECT_FALSE(menu_.sysMenuOpen) << close;
    EXPECT_TRUE(acted.empty()) << close;
    EXPECT_EQ(sounds, std::vector<int>{1}) << close;  // the cancel sound
    EXPECT_TRUE(textWindow_.IsWaitMarkerShown()) << close;
  }
}

}  // namespace
}  // namespace advrun
