/*
 * The real clock reads the monotonic steady clock in nanoseconds and reports milliseconds since
 * its construction.
 */
#include "platform/core/clock/clock.h"

#include <chrono>
#include <thread>

namespace advrun {
namespace {
std::uint64_t SteadyNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}
}  // namespace

RealClock::RealClock() : startNs_(SteadyNs()) {}

std::uint32_t RealClock::NowMs() const {
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days, as the interface
  // allows.
  return static_cast<std::uint32_t>((SteadyNs() - startNs_) / 1000000u);
}

void RealClock::SleepMs(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace advrun
