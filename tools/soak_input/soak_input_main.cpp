// soak_input SEED FRAMES [SEGMENT]: prints the soak's random --input file for a seed, to read or
// to replay one run of a soak by hand.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak_input/soak_input.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: soak_input SEED FRAMES [SEGMENT]\n");
    return 2;
  }
  const std::uint64_t seed = std::strtoull(argv[1], nullptr, 10);
  const std::int64_t frames = std::strtoll(argv[2], nullptr, 10);
  const std::uint64_t segment = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 0;
  const auto events = advrun::soak::GenerateSoakInput(seed, segment, frames);
  std::fputs(advrun::soak::FormatSoakInput(seed, segment, events).c_str(), stdout);
  return 0;
}
