#pragma once
// A story mode driven frame by frame with a fixed 16 ms frame: the real interpreter and page
// model, recording stand-ins for the scene and the sound, and input given per frame.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scene/text_window/text_window_page.h"
#include "script/recording/recording_ports.h"
#include "script/recording/recording_scene.h"
#include "script/script_engine.h"
#include "script/story/story_mode.h"
#include "storage/system_data.h"

namespace advrun::testing {

// The script's text window on the page model alone (no pictures).
class PageTextWindow : public ScriptTextWindow {
 public:
  void SetAlpha(int a) override { alpha = a < 0 ? 0 : (a > 255 ? 255 : a); }
  int Advance(int mode) override { return page.Advance(mode); }
  void ShowNameWindow(bool show) override { nameWindow = show; }
  bool IsNameWindowShown() const override { return nameWindow; }
  void SetName(std::string_view name) override { page.SetName(name); }
  void SetLine(int line, std::string_view text) override { page.SetLine(line, text); }
  void SetTextColor(std::uint16_t c) override { color = c; }
  void StartWindowEffect(int mode) override { effects.push_back(mode); }
  void ShowWaitMarker(bool show) override { marker = show; }
  bool LoadSpecialGlyphs(std::string_view) override { return false; }

  TextWindowPage page;
  int alpha = 255;
  bool nameWindow = false;
  bool marker = false;
  std::uint16_t color = 0;
  std::vector<int> effects;
};

// Keys pressed before a frame stay latched until asked, as in the input layer; IsTriggered follows
// the common confirm rules on the frame's input.
class FakeControls : public StoryControls {
 public:
  bool IsTriggered(int kind, const TriggerRect* rect) override;
  bool KeyDown(int key) const override { return held.count(key) != 0; }
  bool KeyPressed(int key) override { return pressed.erase(key) != 0; }
  void ClearPendingClicks() override { ++clickClears; }

  const StoryFrameInput* frame = nullptr;
  std::set<int> held;
  std::set<int> pressed;
  int clickClears = 0;
};

class FakeView : public StoryView {
 public:
  void DrawScene(int) override { ++sceneDraws; }
  void DrawTextWindow(int) override { ++windowDraws; }
  void DrawFade(int alpha) override { lastFade = alpha; }
  bool IsWindowEffectActive() const override { return windowEffectActive; }
  void EndStory() override { ++storyEnds; }

  int sceneDraws = 0;
  int windowDraws = 0;
  int lastFade = -1;
  bool windowEffectActive = false;
  int storyEnds = 0;
};

class FakeStorySound : public StorySound {
 public:
  bool VoicesEnabled() const override { return voicesOn; }
  void FadeOutVoice(int channel) override { calls.push_back("fade " + std::to_string(channel)); }
  void PlayVoice(int channel, std::string_view name) override {
    calls.push_back("play " + std::to_string(channel) + " " + std::string(name));
  }
  void StopCountdownSound() override { calls.push_back("countdown stop"); }
  void PlayCountdownTick() override { ++ticks; }
  void PlayTimeoutSound() override { calls.push_back("timeout"); }

  bool voicesOn = true;
  int ticks = 0;
  std::vector<std::string> calls;
};

class StoryHarness {
 public:
  StoryHarness();

  // Opens a script written in UTF-8 (converted to CP932) as SCP\test.scp.
  void Load(const std::string& utf8Script);
  // One 16 ms frame: ScriptStep then StoryFrame, then the scene's timed operations advance.
  void Frame(const std::function<void(StoryFrameInput&)>& tweak = {});
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Click(int x = 400, int y = 300);
  void RightClick();
  // Runs frames until the wait state is `state` (at most `limit` frames); false if it never is.
  bool RunUntilWait(int state, int limit = 200);

  ScriptState& State() { return engine.State(); }
  int Wait() { return engine.State().scriptWait; }
  // Log lines since Load, in UTF-8.
  std::vector<std::string> LogSinceLoad() const;
  bool Logged(const std::string& utf8Part) const;

  RecordingScene scene;
  RecordingSound sound;
  RecordingMovie movie;
  PageTextWindow window;
  RecordingSystemData systemData;
  RecordingUnlocks unlocks;
  RecordingHost host;
  ScriptEngine engine;
  SYSTEMDATA settings;
  FakeControls controls;
  FakeView view;
  FakeStorySound storySound;
  StoryMode story;
  std::uint32_t now = 0;
  int cursorX = 400;
  int cursorY = 300;

 private:
  std::size_t logStart_ = 0;
};

}  // namespace advrun::testing
