/*
 * Runs the game's story mode inside tests over real interpreter, text window, stage, scene and
 * sound objects, with only the input faked. MakePorts gives the interpreter pointers to the
 * harness's own adapters. Load converts a UTF-8 script, records where the log stands and resets
 * the story. Frame builds one frame's input, lends it to FakeControls, steps the script and then
 * the story, and only then advances the sound device and the clock.
 */
#include "story_harness.h"

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "platform/input/key_codes.h"

namespace advrun::testing {
namespace {

// The ports point into h, so they stay valid only as long as the harness does.
ScriptPorts MakePorts(StoryHarness& h) {
  ScriptPorts ports;
  ports.scene = &h.sceneAdapter;
  ports.sound = &h.sound;
  ports.movie = &h.movie;
  ports.textWindow = &h.window;
  ports.systemData = &h.systemData;
  ports.unlocks = &h.unlocks;
  ports.host = &h.host;
  return ports;
}

}  // namespace

// kind 0 means a left click or Space/Enter, any other kind a right click or Escape. A rect with
// right and bottom at -1 accepts a click anywhere, and one with left and top at -1 accepts only
// keys. Otherwise the click must fall strictly inside, so x 144 on a box whose left edge is 144
// misses.
bool FakeControls::IsTriggered(int kind, const Rect* rect) {
  const StoryFrameInput& in = *frame;
  if (in.altEnter || !in.windowActive || in.confirmOpen) return false;
  auto keys = [&] {
    if (kind == 0) {
      return KeyPressed(DIK_SPACE) || KeyPressed(DIK_RETURN) || KeyPressed(DIK_NUMPADENTER);
    }
    return KeyPressed(DIK_ESCAPE);
  };
  const bool click = kind == 0 ? in.leftClick : in.rightClick;
  if (!in.cursorInside) return keys();
  if (rect != nullptr && rect->right == -1 && rect->bottom == -1) return click;
  if (rect != nullptr && rect->left == -1 && rect->top == -1) return keys();
  const bool inside = rect == nullptr || (rect->left < in.cursorX && in.cursorX < rect->right &&
                                          rect->top < in.cursorY && in.cursorY < rect->bottom);
  // Returning here skips keys(), so a latched key is not used up by a frame that a click decides.
  if (click && inside) return true;
  return keys();
}

StoryHarness::StoryHarness()
    : renderer(render::CreateSoftRenderer()),
      graphics(renderer.get()),
      engine(nullptr, MakePorts(*this)),
      story(StoryMode::Ports{&engine, &controls, &stage, &sound, nullptr, &settings}) {
  soundDevice.Create(SoundOutput::kVirtual);
  channels.Attach(soundDevice);
  textBox.Create(graphics, nullptr);
  scene.Create(graphics);
  frame.GameMode = 2;  // story mode
  stage.Init();
}

StoryHarness::~StoryHarness() {
  scene.Release();
  textBox.Release();
}

void StoryHarness::Load(const std::string& utf8Script) {
  logStart_ = AppLog().Lines().size();
  // Game scripts are CP932 with CR LF line ends, as the packer stores them.
  std::string script;
  // Puts a CR before each LF, so "a\nb" becomes "a\r\nb".
  for (char c : utf8Script) {
    if (c == '\n') script += '\r';
    script += c;
  }
  engine.OpenScriptBytes("SCP\\test.scp", Utf8ToCp932(script));
  engine.State().scriptWait = kWaitNone;
  story.Reset();
}

// The tweak runs after the defaults, so it can override the cursor or add clicks. The clock moves
// only after the frame, so the first frame sees time 0.
void StoryHarness::Frame(const std::function<void(StoryFrameInput&)>& tweak) {
  StoryFrameInput in;
  in.elapsedMs = 16;
  in.frameTime = now;
  in.cursorX = cursorX;
  in.cursorY = cursorY;
  if (tweak) tweak(in);
  controls.frame = &in;
  frame.frameTime = now;
  renderer->BeginFrame();
  renderer->Clear(0xFF000000);
  story.ScriptStep(in);
  story.StoryFrame(in);
  renderer->EndFrame();
  soundDevice.AdvanceFrame(static_cast<std::uint32_t>(in.elapsedMs));
  controls.frame = nullptr;
  now += static_cast<std::uint32_t>(in.elapsedMs);
}

void StoryHarness::Click(int x, int y) {
  Frame([&](StoryFrameInput& in) {
    in.cursorX = x;
    in.cursorY = y;
    in.leftClick = true;
  });
}

void StoryHarness::RightClick() {
  Frame([](StoryFrameInput& in) { in.rightClick = true; });
}

// The state is checked before each frame, so a harness already in that state runs no frame.
bool StoryHarness::RunUntilWait(int state, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (Wait() == state) return true;
    Frame();
  }
  return Wait() == state;
}

std::vector<std::string> StoryHarness::LogSinceLoad() const {
  std::vector<std::string> out;
  const auto lines = AppLog().Lines();
  for (std::size_t i = logStart_; i < lines.size(); ++i) out.push_back(Cp932ToUtf8(lines[i]));
  return out;
}

bool StoryHarness::Logged(const std::string& utf8Part) const {
  for (const std::string& line : LogSinceLoad()) {
    if (line.find(utf8Part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace advrun::testing
