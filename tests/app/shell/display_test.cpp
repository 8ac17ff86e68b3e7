/*
 * Checks CDirectX9's frame loop against three journaling doubles. A renderer wraps the CPU
 * renderer and logs frame calls, a display client logs dispatch and resource calls, and a window
 * logs fullscreen switches. The fixture attaches the client, the input and a clock that steps 20
 * ms a frame, and it logs the quit code instead of posting it. From one shared journal the tests
 * fix the order of input sampling, clear, dispatch, end and present. They also fix the window
 * switch after present, the teardown on quit, the elapsed time and the handling of failed
 * creation.
 */
#include <gtest/gtest.h>

#include "graphics/display/direct_x9.h"
#include "graphics/display/display_client.h"
#include "platform/input/fake_source.h"
#include "platform/input/input.h"
#include "platform/window/display_window.h"
#include "platform/window/message_box.h"

namespace advrun::testing {
namespace {

// The CPU renderer with a journal of the frame calls.
class JournalRenderer final : public render::Renderer {
 public:
  // Every call is forwarded to the CPU renderer except Present, which only logs. The destructor
  // logs Released so the point where the renderer is destroyed shows in the teardown order.
  explicit JournalRenderer(std::vector<std::string>& journal)
      : inner_(render::CreateSoftRenderer()), journal_(journal) {}
  render::TextureHandle CreateTexture(int w, int h, render::TextureFormat f) override {
    return inner_->CreateTexture(w, h, f);
  }
  void DestroyTexture(render::TextureHandle t) override { inner_->DestroyTexture(t); }
  render::TextureError LastTextureError() const override { return inner_->LastTextureError(); }
  bool UploadTexture(render::TextureHandle t, const void* p, int pitch) override {
    return inner_->UploadTexture(t, p, pitch);
  }
  bool UploadTextureRect(render::TextureHandle t, int x, int y, int w, int h, const void* p,
                         int pitch) override {
    return inner_->UploadTextureRect(t, x, y, w, h, p, pitch);
  }
  bool WriteTextureRect(render::TextureHandle t, int x, int y, int w, int h,
                        render::TexelWriter writer) override {
    return inner_->WriteTextureRect(t, x, y, w, h, writer);
  }
  void SetTexture(render::TextureHandle t) override { inner_->SetTexture(t); }
  void SetBlendMode(int mode) override { inner_->SetBlendMode(mode); }
  void SetDepthTest(bool on) override { inner_->SetDepthTest(on); }
  void DrawQuad(const render::Quad& q) override { inner_->DrawQuad(q); }
  void BeginFrame() override {
    journal_.push_back("BeginFrame");
    inner_->BeginFrame();
  }
  void Clear(std::uint32_t argb, float depth) override {
    journal_.push_back("Clear " + std::to_string(argb));
    inner_->Clear(argb, depth);
  }
  void EndFrame() override {
    journal_.push_back("EndFrame");
    inner_->EndFrame();
  }
  void Present() override { journal_.push_back("Present"); }
  bool ReadFrame(std::vector<std::uint32_t>& argb) override { return inner_->ReadFrame(argb); }
  render::FrameStats Stats() const override { return inner_->Stats(); }
  ~JournalRenderer() override { journal_.push_back("Released"); }

 private:
  std::unique_ptr<render::Renderer> inner_;
  std::vector<std::string>& journal_;
};

class JournalClient final : public DisplayClient {
 public:
  // Logs each call. Dispatch also notes whether Space is down, which shows input was sampled
  // before the game ran; it then runs onDispatch and returns result, where 1 asks the display for
  // a window switch.
  JournalClient(std::vector<std::string>& journal, CInput& input)
      : journal_(journal), input_(input) {}
  void InitializeResources(render::Renderer&) override { journal_.push_back("Init"); }
  int Dispatch(std::uint32_t elapsedMs) override {
    journal_.push_back("Dispatch " + std::to_string(elapsedMs) +
                       (input_.KeyDown(DIK_SPACE) ? " space" : ""));
    if (onDispatch) onDispatch();
    return result;
  }
  void CreateDeviceResources(render::Renderer&) override { journal_.push_back("Create"); }
  void ReleaseDeviceResources() override { journal_.push_back("ReleaseDevice"); }
  void ReleaseAllResources() override { journal_.push_back("ReleaseAll"); }
  int result = 0;
  std::function<void()> onDispatch;

 private:
  std::vector<std::string>& journal_;
  CInput& input_;
};

class JournalWindow final : public DisplayWindow {
 public:
  explicit JournalWindow(std::vector<std::string>& journal) : journal_(journal) {}
  // formatOk decides whether creation and switching may proceed. SetFullscreen always succeeds and
  // records the new state.
  bool DisplayFormatSupported() const override { return formatOk; }
  bool SetFullscreen(bool fullscreen) override {
    journal_.push_back(fullscreen ? "Window full" : "Window windowed");
    full = fullscreen;
    return true;
  }
  bool IsFullscreen() const override { return full; }
  bool formatOk = true;
  bool full = false;

 private:
  std::vector<std::string>& journal_;
};

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() : client(journal, input), window(journal) {
    SetMessageBoxesToStderr(true);  // a test must never wait for a click on a message box
    input.Init(&source);
    // The quit callback only logs its code, so a test can see PostQuit come after the release
    // calls.
    display.Attach(&client, &input, &clock,
                   [this](int code) { journal.push_back("PostQuit " + std::to_string(code)); });
  }
  bool Create(bool windowed = true) {
    return display.Create(&window, std::make_unique<JournalRenderer>(journal), windowed);
  }
  // Declaration order matters: journal and input are built before client and window, which hold
  // references to them, and display is built last.
  std::vector<std::string> journal;
  FakeInputSource source;
  CInput input;
  // Each frame reads 20 ms elapsed unless a test advances the clock further.
  FixedStepClock clock{20};
  JournalClient client;
  JournalWindow window;
  CDirectX9 display;
};

TEST_F(DisplayTest, FrameSamplesInputClearsDispatchesAndPresentsInOrder) {
  EXPECT_EQ(display.Frame(), -1);  // no device yet
  ASSERT_TRUE(Create());
  EXPECT_TRUE(display.Initialize());
  EXPECT_FALSE(display.Initialize());  // once only
  journal.clear();
  source.Key(DIK_SPACE, true);  // sampled before the game runs
  EXPECT_EQ(display.Frame(), 0);
  EXPECT_EQ(display.Frame(), 0);
  // Each frame gives five entries: BeginFrame, a clear to opaque black, Dispatch with 20 ms and
  // Space seen, EndFrame and Present.
  const std::string black = "Clear " + std::to_string(0xFF000000u);
  EXPECT_EQ(journal, (std::vector<std::string>{"BeginFrame", black, "Dispatch 20 space", "EndFrame",
                                               "Present", "BeginFrame", black, "Dispatch 20 space",
                                               "EndFrame", "Present"}));
}

TEST_F(DisplayTest, SwitchRequestedByAFrameHappensAfterItsPresent) {
  ASSERT_TRUE(Create(true));
  journal.clear();
  // With the client returning 1 every frame, the switch follows Present: device resources are
  // released, the window goes fullscreen and the resources are created again. 4278190080 is
  // 0xFF000000 written in decimal. The second frame switches back to windowed.
  client.result = 1;
  display.Frame();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"BeginFrame", "Clear 4278190080", "Dispatch 20", "EndFrame",
                                      "Present", "ReleaseDevice", "Window full", "Create"}));
  EXPECT_FALSE(display.Windowed());
  display.Frame();
  EXPECT_TRUE(display.Windowed());
  EXPECT_EQ(journal.back(), "Create");
}

TEST_F(DisplayTest, UnusableDesktopAbandonsTheSwitch) {
  ASSERT_TRUE(Create(true));
  window.formatOk = false;
  // With the desktop format unusable, ToggleFullscreen returns false and the display stays
  // windowed.
  EXPECT_FALSE(display.ToggleFullscreen());
  EXPECT_TRUE(display.Windowed());
}

TEST_F(DisplayTest, QuitPresentsTheFrameThenReleasesAndPosts) {
  ASSERT_TRUE(Create());
  journal.clear();
  // RequestQuit during dispatch does not cut the frame short. The frame is presented, then device
  // and all resources are released, the renderer is destroyed and quit is posted with code 0.
  // Afterwards Frame returns -1 and a repeated Shutdown still reports true.
  client.onDispatch = [&] { display.RequestQuit(); };
  EXPECT_EQ(display.Frame(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"BeginFrame", "Clear 4278190080", "Dispatch 20",
                                               "EndFrame", "Present", "ReleaseDevice", "ReleaseAll",
                                               "Released", "PostQuit 0"}));
  EXPECT_FALSE(display.Created());
  EXPECT_EQ(display.Frame(), -1);
  EXPECT_TRUE(display.Shutdown());  // again: nothing to do, still true
}

TEST_F(DisplayTest, ElapsedTimeIsTheClockSinceTheLastFrame) {
  ASSERT_TRUE(Create());
  journal.clear();
  display.Frame();
  clock.Advance(1000);  // a long stall (a device that was lost, a debugger) is handed over whole
  display.Frame();
  // Five journal entries per frame put the two dispatches at indices 2 and 7. The second is the 20
  // ms step plus the 1000 ms advance.
  EXPECT_EQ(journal[2], "Dispatch 20");
  EXPECT_EQ(journal[7], "Dispatch 1020");
}

TEST_F(DisplayTest, CreationFailuresAreRefused) {
  // Create fails when the format is unsupported or no renderer is given, and leaves nothing
  // created. A later good Create still works, and ResetDevice releases and then recreates the
  // device resources.
  window.formatOk = false;
  EXPECT_FALSE(Create());
  window.formatOk = true;
  EXPECT_FALSE(display.Create(&window, nullptr, true));
  EXPECT_FALSE(display.Created());
  EXPECT_TRUE(Create());
  display.ResetDevice();
  EXPECT_EQ(journal[journal.size() - 2], "ReleaseDevice");
  EXPECT_EQ(journal.back(), "Create");
  EXPECT_TRUE(display.DeviceReady());
}

}  // namespace
}  // namespace advrun::testing
