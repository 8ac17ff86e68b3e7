/*
 * Holds 50 snapshots, their texts and their voice lists in heap-allocated fixed arrays. Push
 * appends an entry, or shifts every entry down by one when full. The setters and getters address
 * entries through an index clamped to 0..49. Text fields are written through StoreFixedText, which
 * zero-fills each field and cuts on a Shift-JIS character boundary.
 */
#include "script/rollback_history.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/text/encoding.h"

namespace advrun {
namespace {

constexpr std::size_t kMaxHistoryLineBytes = 60;

}  // namespace

RollbackHistory::RollbackHistory() : entries_(std::make_unique<Entries>()) {
  // Every snapshot starts as a zero-filled record carrying the current version.
  for (auto& snapshot : entries_->snapshots) snapshot = MakeSaveData();
  std::memset(entries_->texts.data(), 0, sizeof(HistoryText) * kHistorySize);
}

int RollbackHistory::Push(const SAVEDATA& snapshot) {
  int index = historyCount;
  // When full, entry 0 is dropped, entries 1 to 49 move to 0 to 48, and the new snapshot lands at
  // 49. Push then returns 49 and the count stays 50.
  if (historyCount >= kHistorySize) {
    std::move(entries_->snapshots.begin() + 1, entries_->snapshots.end(),
              entries_->snapshots.begin());
    std::move(entries_->texts.begin() + 1, entries_->texts.end(), entries_->texts.begin());
    std::move(entries_->voices.begin() + 1, entries_->voices.end(), entries_->voices.begin());
    index = kHistorySize - 1;
  } else {
    ++historyCount;
  }
  entries_->snapshots[index] = snapshot;
  std::memset(&entries_->texts[index], 0, sizeof(HistoryText));
  // The voice list at the newest index is cleared so the entry starts with no voices, whatever the
  // shift left there.
  entries_->voices[index].clear();
  return index;
}

void RollbackHistory::SetName(int index, std::string_view name, bool nameWindow) {
  HistoryText& text = entries_->texts[Clamp(index)];
  StoreFixedText(text.name, name);
  text.nameWindow = nameWindow ? 1 : 0;
}

void RollbackHistory::SetLine(int index, int line, std::string_view value) {
  // Line numbers outside 0 to 2 are ignored without a log.
  if (line < 0 || line > 2) return;
  static const std::string kTooLong = Sjis("◆文字数制限オーバー◆");
  // Values of up to 60 bytes are stored whole, since the 62-byte field keeps 61. Anything longer
  // is replaced by the marker.
  StoreFixedText(entries_->texts[Clamp(index)].lines[line],
                 value.size() > kMaxHistoryLineBytes ? std::string_view(kTooLong) : value);
}

void RollbackHistory::SetVoices(int index, std::vector<std::string> names) {
  entries_->voices[Clamp(index)] = std::move(names);
}

void RollbackHistory::Clear() {
  // Snapshots are left as they were. Only the count and texts reset, so Snapshot(index) still
  // returns old data.
  historyCount = 0;
  std::memset(entries_->texts.data(), 0, sizeof(HistoryText) * kHistorySize);
  for (auto& names : entries_->voices) names.clear();
}

}  // namespace advrun
