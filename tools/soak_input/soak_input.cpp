/*
 * Generates one soak run's random input. A SoakRandom seeded from the seed and segment repeatedly
 * picks a weighted action and a gap of frames before the next action, taking its targets from the
 * spot and key tables. The events are then stable-sorted by frame and turned into text lines by
 * FormatSoakInput. The stream is only repeatable while every draw happens in the same order, so
 * adding, removing or reordering one draw changes every later event for a seed.
 */
#include "soak_input/soak_input.h"

#include <algorithm>
#include <span>

#include "soak_input/soak_random.h"
#include "soak_input/soak_targets.h"

namespace advrun::soak {
namespace {

enum class Act { kClickSpot, kClickAnywhere, kRightClick, kMove, kKey, kWheel, kHoldCtrl, kIdle };

struct WeightedAct {
  Act act;
  int weight;
};

// Clicks and keys carry the run through the screens; a held Ctrl and the idle pauses let text,
// auto mode and effects run long enough to reach the later pages of the story.
constexpr WeightedAct kActs[] = {
    {Act::kClickSpot, 30}, {Act::kClickAnywhere, 8}, {Act::kRightClick, 6}, {Act::kMove, 6},
    {Act::kKey, 30},       {Act::kWheel, 8},         {Act::kHoldCtrl, 3},   {Act::kIdle, 4},
};

// Rolls a number in [0, total - 1] and walks the items, subtracting each weight until the roll
// falls inside one. With weights 30 and 8, a roll of 35 passes the first item (35 >= 30), becomes
// 5 and picks the second.
template <typename T>
const T& PickWeighted(SoakRandom& random, std::span<const T> items) {
  int total = 0;
  for (const T& item : items) total += item.weight;
  int roll = random.Between(0, total - 1);
  for (const T& item : items) {
    if (roll < item.weight) return item;
    roll -= item.weight;
  }
  return items.back();
}

// The right and bottom edges are exclusive; x is drawn before y, and that order is part of the
// replayed stream.
std::string Point(SoakRandom& random, const SoakSpot& spot) {
  return std::to_string(random.Between(spot.left, spot.right - 1)) + " " +
         std::to_string(random.Between(spot.top, spot.bottom - 1));
}

// Any point of an 800 by 600 area, edges inclusive.
std::string AnyPoint(SoakRandom& random) {
  return std::to_string(random.Between(0, 799)) + " " + std::to_string(random.Between(0, 599));
}

// Seed and segment folded into one state, so neighbouring seeds give unrelated streams.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t segment) {
  // The odd multiplier spreads the segments apart before the XOR, and one SplitMix step scrambles
  // the sum.
  SoakRandom mixer(seed ^ (segment * 0xD1B54A32D192ED03ull));
  return mixer.Next();
}

}  // namespace

std::vector<SoakEvent> GenerateSoakInput(std::uint64_t seed, std::uint64_t segment,
                                         std::int64_t frames) {
  SoakRandom random(Mix(seed, segment));
  std::vector<SoakEvent> events;
  // The frame at which the current Ctrl hold is released; -1 means none has been held yet.
  std::int64_t ctrlHeldUntil = -1;
  // Events at or past the budget are dropped, so a release scheduled beyond the last frame never
  // appears.
  auto add = [&](std::int64_t frame, std::string action) {
    if (frame < frames) events.push_back({frame, std::move(action)});
  };
  for (std::int64_t frame = 0; frame < frames;) {
    // The gap is drawn before the action even when an idle action replaces it, to keep the order
    // of draws fixed.
    std::int64_t gap = random.Between(2, 24);
    switch (PickWeighted<WeightedAct>(random, kActs).act) {
      case Act::kClickSpot:
        add(frame, "click " + Point(random, PickWeighted(random, SoakSpots())));
        break;
      case Act::kClickAnywhere:
        add(frame, "click " + AnyPoint(random));
        break;
      case Act::kRightClick:
        add(frame, "rclick " + AnyPoint(random));
        break;
      case Act::kMove:
        add(frame,
            "move " + (random.Percent(50) ? AnyPoint(random)
                                          : Point(random, PickWeighted(random, SoakSpots()))));
        break;
      case Act::kKey:
        add(frame, std::string("key ") + PickWeighted(random, SoakKeys()).name);
        break;
      case Act::kWheel:
        add(frame, random.Percent(60) ? "wheel +1" : "wheel -1");
        break;
      case Act::kHoldCtrl:
        // A new hold starts only once the previous one has ended; otherwise this pick adds no
        // event and only the gap passes.
        if (frame > ctrlHeldUntil) {
          ctrlHeldUntil = frame + random.Between(10, 300);
          add(frame, "down lctrl");
          // This release lies ahead of events added later, which is why the list is sorted at the
          // end.
          add(ctrlHeldUntil, "up lctrl");
        }
        break;
      case Act::kIdle:
        gap = random.Between(30, 240);
        break;
    }
    frame += gap;
  }
  // A stable sort keeps events of the same frame in the order they were added.
  std::stable_sort(events.begin(), events.end(),
                   [](const SoakEvent& a, const SoakEvent& b) { return a.frame < b.frame; });
  return events;
}

std::string FormatSoakInput(std::uint64_t seed, std::uint64_t segment,
                            const std::vector<SoakEvent>& events) {
  std::string text =
      "# soak input: seed " + std::to_string(seed) + ", segment " + std::to_string(segment) + "\n";
  for (const SoakEvent& event : events) {
    text += std::to_string(event.frame) + " " + event.action + "\n";
  }
  return text;
}

}  // namespace advrun::soak
