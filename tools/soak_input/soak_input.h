#pragma once
// Random input for the soak run: a seeded, repeatable stream of clicks, right clicks, keys of every
// screen, wheel notches and held Ctrl, written in the --input file format of advrun.
#include <cstdint>
#include <string>
#include <vector>

namespace advrun::soak {

struct SoakEvent {
  std::int64_t frame = 0;
  std::string action;  // "click 400 300", "key enter", "down lctrl", ...
};

// The events for frames 0 .. frames - 1 of one run, in frame order. The same seed and segment give
// the same events on every machine (our own generator and integer arithmetic only). A segment
// numbers the runs of one soak: when the game ends itself before its frame budget, the next run
// continues with the next segment's events.
std::vector<SoakEvent> GenerateSoakInput(std::uint64_t seed, std::uint64_t segment,
                                         std::int64_t frames);

// The events as the lines of an --input file, headed by a comment naming seed and segment.
std::string FormatSoakInput(std::uint64_t seed, std::uint64_t segment,
                            const std::vector<SoakEvent>& events);

}  // namespace advrun::soak
