#pragma once
// SplitMix64: tiny, fast and fully specified, so a seed replays the same input with any compiler
// and standard library (the distributions of <random> are not portable).
#include <cstdint>

namespace advrun::soak {

class SoakRandom {
 public:
  explicit SoakRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [low, high].
  int Between(int low, int high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(Next() % span);
  }

  // True with the chance percent / 100.
  bool Percent(int percent) { return Between(0, 99) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace advrun::soak
