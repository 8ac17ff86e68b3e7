#pragma once
// A story mode driven frame by frame with a fixed 16 ms frame over the game's own objects: the
// interpreter, the text window (CTEXTBOX drawing into the CPU renderer), the story stage, the
// story scene, the settings and the sound channels on the virtual-time sink. Only the input is
// scripted, and the unlock and host records stand in for the game object around the story.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "graphics/graphics_context.h"
#include "platform/render/renderer.h"
#include "scene/text_window/text_box.h"
#include "screens/story/scene_adapter.h"
#include "screens/story/story_mode.h"
#include "screens/story/story_sound_adapter.h"
#include "screens/story/story_stage.h"
#include "screens/story/system_data_adapter.h"
#include "screens/story/text_window_adapter.h"
#include "script/script_engine.h"
#include "sound/sound_channels.h"
#include "sound/sound_device.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"
#include "support/recording/recording_ports.h"

namespace advrun::testing {

// Keys pressed before a frame stay latched until asked, as in the input layer; IsTriggered follows
// the common confirm rules on the frame's input.
class FakeControls : public StoryControls {
 public:
  bool IsTriggered(int kind, const Rect* rect) override;
  bool KeyDown(int key) const override { return held.count(key) != 0; }
  bool KeyPressed(int key) override { return pressed.erase(key) != 0; }
  void ClearPendingClicks() override { ++clickClears; }

  const StoryFrameInput* frame = nullptr;
  std::set<int> held;
  std::set<int> pressed;
  int clickClears = 0;
};

// The game's sound adapter with a note of what the story asked of it.
class CountedStorySound : public ScriptSound, public StorySound {
 public:
  explicit CountedStorySound(StorySoundAdapter& real) : real_(real) {}

  bool LoadSoundEffect(int c, std::string_view f, const ScriptOrigin& o) override {
    return real_.LoadSoundEffect(c, f, o);
  }
  bool PlaySoundEffect(int c, bool l, const ScriptOrigin& o) override {
    return real_.PlaySoundEffect(c, l, o);
  }
  void StopSoundEffect(int c, const ScriptOrigin& o) override { real_.StopSoundEffect(c, o); }
  void SetSoundEffectLevel(int c, int v, const ScriptOrigin& o) override {
    real_.SetSoundEffectLevel(c, v, o);
  }
  void FadeOutSoundEffect(int c, int t, bool s, const ScriptOrigin& o) override {
    real_.FadeOutSoundEffect(c, t, s, o);
  }
  void PlayMusic(std::string_view f, const ScriptOrigin& o) override { real_.PlayMusic(f, o); }
  void StopMusic(int t, bool s) override { real_.StopMusic(t, s); }
  void QueueVoices(const std::vector<std::string>& names) override { real_.QueueVoices(names); }
  void StartCountdownSound() override {
    ++countdownStarts;
    real_.StartCountdownSound();
  }
  bool VoicePending() const override { return real_.VoicePending(); }
  void PlayPendingVoice(bool skip) override { real_.PlayPendingVoice(skip); }
  void ContinueVoice() override { real_.ContinueVoice(); }
  void StopCountdownSound() override {
    ++countdownStops;
    real_.StopCountdownSound();
  }
  void PlayCountdownTick() override {
    ++ticks;
    real_.PlayCountdownTick();
  }
  void PlayTimeoutSound() override {
    ++timeouts;
    real_.PlayTimeoutSound();
  }

  int countdownStarts = 0;
  int countdownStops = 0;
  int ticks = 0;
  int timeouts = 0;

 private:
  StorySoundAdapter& real_;
};

class StoryHarness {
 public:
  StoryHarness();
  ~StoryHarness();

  // Opens a script written in UTF-8 (converted to CP932) as SCP\test.scp.
  void Load(const std::string& utf8Script);
  // One 16 ms frame: ScriptStep then StoryFrame (drawing into the frame), then the sound sink.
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
  const TextWindowPage& Page() const { return textBox.Page(); }
  // Log lines since Load, in UTF-8.
  std::vector<std::string> LogSinceLoad() const;
  bool Logged(const std::string& utf8Part) const;

  std::uint32_t now = 0;
  CInput input;
  std::unique_ptr<render::Renderer> renderer;
  GraphicsContext graphics;
  SYSTEMDATA settings;
  CSoundDevice soundDevice;
  CSoundChannels channels;
  StorySoundAdapter soundAdapter{channels, settings};
  CountedStorySound sound{soundAdapter};
  CTEXTBOX textBox;
  TextWindowAdapter window{textBox};
  GamePackages packages;
  GameFrame frame{input};
  StoryScene scene{packages, [this] { return static_cast<std::uint64_t>(now); }};
  SceneAdapter sceneAdapter{scene, frame};
  RecordingMovie movie;
  SystemDataAdapter systemData{settings};
  RecordingUnlocks unlocks;
  RecordingHost host;
  int storyEnds = 0;
  StoryStage stage{graphics, textBox, scene, [this] { ++storyEnds; }};
  ScriptEngine engine;
  FakeControls controls;
  StoryMode story;

  int cursorX = 400;
  int cursorY = 300;

 private:
  std::size_t logStart_ = 0;
};

}  // namespace advrun::testing
