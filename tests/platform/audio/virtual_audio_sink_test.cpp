/*
 * Drives the virtual audio sink, which moves a virtual clock in whole milliseconds and mixes the
 * matching frames. It also holds worker timers asleep until the clock reaches their deadlines. The
 * tests check the frame arithmetic, wake times, explicit wakes and capture.
 */
#include "platform/audio/virtual_audio_sink.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace advrun::audio {
namespace {

TEST(VirtualAudioSinkTest, MixesExactlyTheElapsedMillisecondsWithoutDrift) {
  VirtualAudioSink sink(44100);
  for (int i = 0; i < 7; ++i) sink.Advance(16);
  EXPECT_EQ(sink.NowMs(), 112u);
  // Frames follow total time, not each call. 112 ms gives 4939 frames, where seven separately
  // rounded steps of 705 would give only 4935.
  EXPECT_EQ(sink.FramesMixed(), 112u * 44100 / 1000);
  for (int i = 0; i < 1000; ++i) sink.Advance(1);
  EXPECT_EQ(sink.FramesMixed(), 1112u * 44100 / 1000);
}

TEST(VirtualAudioSinkTest, WorkersWakeAtTheirVirtualTimesWithTheSoundMixedUpToThen) {
  VirtualAudioSink sink(8000);
  auto timer = sink.NewWorkerTimer();
  struct Wake {
    std::uint64_t ms;
    std::uint64_t frames;
  };
  std::vector<Wake> wakes;
  std::thread worker([&] {
    for (int i = 0; i < 4; ++i) {
      // At 8000 Hz that is 8 frames per ms, so wakes come at 33, 66, 99 and 132 ms with 264, 528,
      // 792 and 1056 frames mixed.
      timer->Sleep(33);
      wakes.push_back({timer->NowMs(), sink.FramesMixed()});
    }
    timer->Finish();
  });
  sink.Advance(16);
  // This single 500 ms step passes all four deadlines, and the checks below require it to stop at
  // each one for the worker.
  sink.Advance(500);
  worker.join();
  ASSERT_EQ(wakes.size(), 4u);
  for (std::size_t i = 0; i < wakes.size(); ++i) {
    EXPECT_EQ(wakes[i].ms, 33 * (i + 1));
    EXPECT_EQ(wakes[i].frames, 33 * (i + 1) * 8);
  }
  EXPECT_EQ(sink.WorkerCount(), 0u);
  EXPECT_EQ(sink.SettleTimeouts(), 0u);
}

TEST(VirtualAudioSinkTest, WakeEndsASleepWithoutTimePassing) {
  VirtualAudioSink sink;
  sink.Advance(10);
  auto timer = sink.NewWorkerTimer();
  std::uint64_t wokeAt = 0;
  std::thread worker([&] {
    timer->Sleep(100000);
    wokeAt = timer->NowMs();
    timer->Finish();
  });
  sink.Advance(0);  // returns once the worker sleeps
  timer->Wake();
  worker.join();
  EXPECT_EQ(wokeAt, 10u);

  // A wake that arrives while the worker runs ends its next sleep at once.
  timer->Wake();
  timer->Sleep(100000);
  EXPECT_EQ(sink.NowMs(), 10u);
}

TEST(VirtualAudioSinkTest, CapturesTheMixedFrames) {
  VirtualAudioSink sink(1000);
  auto buffer = sink.mixer().CreateBuffer({1, 1000, 16}, 2 * 5);
  const std::int16_t samples[5] = {1, 2, 3, 4, 5};
  buffer->Write(0, samples, sizeof(samples));
  buffer->Play(false);
  sink.SetCapture(true);
  sink.Advance(8);
  const auto captured = sink.TakeCaptured();
  // At 1000 Hz, 8 ms is 8 frames: the 5 mono samples on both channels, then 3 silent frames.
  const std::vector<std::int16_t> expected = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(captured, expected);
}

}  // namespace
}  // namespace advrun::audio
