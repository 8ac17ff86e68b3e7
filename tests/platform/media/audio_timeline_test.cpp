#include "platform/media/audio_timeline.h"

#include <gtest/gtest.h>

#include <vector>

namespace advrun::media {
namespace {

TEST(AudioTimelineTest, LateStartReadsAsSilenceAndReadsGoForward) {
  AudioTimeline timeline(1);
  const std::vector<std::int16_t> block = {1, 2, 3, 4};
  timeline.Append(10, block.data(), block.size());
  timeline.Append(999, block.data(), block.size());  // later blocks follow on directly
  EXPECT_EQ(timeline.EndFrame(), 18);

  std::vector<std::int16_t> out(6, -1);
  EXPECT_EQ(timeline.Read(8, 6, out.data()), 6u);
  EXPECT_EQ(out, (std::vector<std::int16_t>{0, 0, 1, 2, 3, 4}));
  // Past the data: only what is held counts as final; the rest reads silent.
  EXPECT_EQ(timeline.Read(16, 4, out.data()), 2u);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[2], 0);
  // A reader that ran ahead of the worker (frame 26): the samples it skipped are never queued, and
  // the next ones land at their own positions.
  EXPECT_EQ(timeline.Read(26, 2, out.data()), 0u);
  timeline.Append(0, block.data(), block.size());  // frames 18-21
  timeline.Append(0, block.data(), block.size());  // frames 22-25
  EXPECT_EQ(timeline.Queued(), 0);
  timeline.Append(0, block.data(), block.size());  // frames 26-29
  EXPECT_EQ(timeline.Queued(), 4);
  EXPECT_EQ(timeline.Read(27, 2, out.data()), 2u);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[1], 3);
}

}  // namespace
}  // namespace advrun::media
