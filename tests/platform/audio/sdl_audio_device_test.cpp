#include "platform/audio/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace advrun::audio {
namespace {

// SDL's "dummy" driver pulls from the callback in real time without a sound card, which is all the
// machines that run the tests have.
TEST(SdlAudioDeviceTest, TheCallbackPlaysTheMixerInRealTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto device = SdlAudioDevice::Open(&error);
  ASSERT_TRUE(device) << error;
  EXPECT_FALSE(device->IsVirtual());
  EXPECT_GT(device->sampleRate(), 0);

  auto buffer = device->mixer().CreateBuffer({2, 22050, 16}, 22050 * 4);  // one second
  ASSERT_TRUE(buffer);
  auto half = std::make_shared<SyncEvent>(SyncEvent::ResetMode::kAuto);
  buffer->SetNotifications({{22050 * 2, half}});
  buffer->Play(true);
  EXPECT_TRUE(half->Wait(5000)) << "the cursor reaches the middle within a few real seconds";

  auto timer = device->NewWorkerTimer();
  const std::uint64_t before = timer->NowMs();
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    timer->Wake();
  });
  timer->Sleep(60000);  // ended by the wake, long before the minute
  waker.join();
  EXPECT_LT(timer->NowMs() - before, 30000u);
  device.reset();  // closes the device while the buffer still plays
}

}  // namespace
}  // namespace advrun::audio
