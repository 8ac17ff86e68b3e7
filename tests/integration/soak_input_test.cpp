// The soak's random input: repeatable per seed, always a valid --input file, and varied enough to
// press every key the screens read.
#include "soak_input/soak_input.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/input/scripted_input.h"
#include "soak_input/soak_targets.h"

namespace advrun::soak {
namespace {

constexpr std::int64_t kFrames = 20000;

TEST(SoakInputTest, SeedAndSegmentGiveTheSameStreamEveryTime) {
  const std::string first = FormatSoakInput(42, 0, GenerateSoakInput(42, 0, kFrames));
  EXPECT_EQ(first, FormatSoakInput(42, 0, GenerateSoakInput(42, 0, kFrames)));
  EXPECT_NE(first, FormatSoakInput(42, 1, GenerateSoakInput(42, 1, kFrames)));
  EXPECT_NE(first, FormatSoakInput(43, 0, GenerateSoakInput(43, 0, kFrames)));
}

// Each seed's stream is formatted and parsed back by ParseInputScript, then checked for frames in
// order and within the run, and for every action kind and every key being used.
TEST(SoakInputTest, StreamsAreValidInputFilesThatUseEveryKindOfInput) {
  for (std::uint64_t seed : {1u, 2u, 977u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto events = GenerateSoakInput(seed, 0, kFrames);
    std::vector<ScriptedInputEvent> parsed;
    std::string error;
    ASSERT_TRUE(ParseInputScript(FormatSoakInput(seed, 0, events), parsed, &error)) << error;

    std::set<std::string> actions, keys;
    bool ctrlDown = false;
    // Starting at 0 also makes a negative first frame fail the EXPECT_GE below.
    std::int64_t previous = 0;
    for (const SoakEvent& event : events) {
      EXPECT_GE(event.frame, previous);
      EXPECT_LT(event.frame, kFrames);
      previous = event.frame;
      // The kind is the action's first word: "key enter" gives "key", and substr(4) then skips
      // "key " to leave "enter".
      const std::string kind = event.action.substr(0, event.action.find(' '));
      actions.insert(kind);
      if (kind == "key") keys.insert(event.action.substr(4));
      // A held Ctrl is let go before it is pressed again.
      if (event.action == "down lctrl") {
        EXPECT_FALSE(ctrlDown) << "frame " << event.frame;
        ctrlDown = true;
      }
      if (event.action == "up lctrl") ctrlDown = false;
    }
    // The comparison is exact, so a kind outside these seven fails as well as a missing one.
    EXPECT_EQ(actions,
              (std::set<std::string>{"click", "rclick", "move", "key", "wheel", "down", "up"}));
    // Only "key" actions count here; a key seen just in "down" or "up" does not.
    for (const SoakKey& key : SoakKeys()) EXPECT_TRUE(keys.count(key.name)) << key.name;
  }
}

}  // namespace
}  // namespace advrun::soak
