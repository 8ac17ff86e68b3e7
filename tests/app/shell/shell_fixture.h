#pragma once
// The game object on a hand-driven input source, a fixed clock, a recording cursor and the CPU
// renderer, plus a screen that records its phases: enough to run Dispatch frame by frame.
#include <memory>
#include <string>
#include <vector>

#include "app/cadv.h"
#include "platform/input/fake_source.h"
#include "platform/render/renderer.h"

namespace advrun::testing {

class RecordingScreen final : public Screen {
 public:
  RecordingScreen(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}
  void Update() override {
    journal_.push_back(name_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void Draw() override {
    journal_.push_back(name_ + ".Draw");
    if (onDraw) onDraw();
  }
  std::function<void()> onUpdate;
  std::function<void()> onDraw;

 private:
  std::string name_;
  std::vector<std::string>& journal_;
};

struct ShellFixture {
  ShellFixture() : clock(16, 1000), adv(input, clock, cursor) {
    input.Init(&source);
    renderer = render::CreateSoftRenderer();
  }
  // One frame as the display object runs it: input first, then the dispatch.
  int Frame(std::uint32_t elapsed = 16) {
    clock.OnFrame();
    input.UpdateKeyboard();
    input.UpdateMouse();
    return adv.Dispatch(elapsed);
  }
  void MakeReady() { adv.InitializeResources(*renderer); }

  FakeInputSource source;
  CInput input;
  FixedStepClock clock;
  HeadlessCursorControl cursor;
  std::unique_ptr<render::Renderer> renderer;
  CADV adv;
};

}  // namespace advrun::testing
