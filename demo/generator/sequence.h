#pragma once
// A small deterministic number generator, so every build draws the same skies and stars.
#include <cstdint>

namespace advrun::demo {

class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : state_(seed) {}
  // The next number in [0, 1).
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  std::uint32_t state_;
};

}  // namespace advrun::demo
