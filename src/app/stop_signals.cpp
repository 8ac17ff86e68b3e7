#include "app/stop_signals.h"

#include <atomic>

namespace advrun {
namespace {

// Lock-free, so the handler may store to it; it touches nothing else.
std::atomic<int> gStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnStopSignal(int signal) { gStopSignal.store(signal, std::memory_order_relaxed); }

}  // namespace

StopSignals::StopSignals() {
  gStopSignal.store(0, std::memory_order_relaxed);
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Restarted system calls: a signal in the middle of a record write must not make it fail.
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::Received() const { return gStopSignal.load(std::memory_order_relaxed) != 0; }

}  // namespace advrun
