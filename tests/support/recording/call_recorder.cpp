/*
 * Matches recorded calls by prefix and stores new ones, logging each one first when logging is
 * switched on.
 */
#include "support/recording/call_recorder.h"

#include "app/base/log.h"

namespace advrun {

bool CallRecorder::HasCall(std::string_view text) const {
  for (const auto& call : calls_) {
    if (std::string_view(call).starts_with(text)) return true;
  }
  return false;
}

void CallRecorder::Record(std::string call) {
  if (logCalls_) LogLine(kLogDetail, prefix_ + call);
  // At 4096 stored calls the oldest 2048 are dropped before the push, which leaves 2049.
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
  calls_.push_back(std::move(call));
}

}  // namespace advrun
