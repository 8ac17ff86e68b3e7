#pragma once
// The rollback history: the SAVEDATA snapshots of the last 50 pages, oldest first, each with the
// text that page showed (speaker name, name-window flag, three lines). The text history screen
// pages through the texts and rolls the story back to a snapshot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/save_data.h"

namespace advrun {

constexpr int kHistorySize = 50;

struct HistoryText {
  char name[16];
  std::uint8_t nameWindow;
  char lines[3][62];
};

class RollbackHistory {
 public:
  RollbackHistory();

  // Stores a snapshot as the newest entry: at historyCount while fewer than 50 are held, otherwise
  // the oldest is dropped and the others move down. The entry's text starts empty. Returns the
  // entry index. historyCount advances (up to 50).
  int Push(const SAVEDATA& snapshot);
  // Text of an entry; lines longer than 60 bytes are stored as "◆文字数制限オーバー◆".
  void SetName(int index, std::string_view name, bool nameWindow);
  void SetLine(int index, int line, std::string_view text);
  // The voices the page spoke, in order (the history screen can play them again).
  void SetVoices(int index, std::vector<std::string> names);
  // Empties the history (count 0, every text cleared), as loading a save or rolling back does.
  void Clear();

  int Count() const { return historyCount; }
  const SAVEDATA& Snapshot(int index) const { return entries_->snapshots[Clamp(index)]; }
  const HistoryText& Text(int index) const { return entries_->texts[Clamp(index)]; }
  const std::vector<std::string>& Voices(int index) const {
    return entries_->voices[Clamp(index)];
  }

 private:
  static int Clamp(int index) {
    return index < 0 ? 0 : index >= kHistorySize ? kHistorySize - 1 : index;
  }

  struct Entries {
    std::array<SAVEDATA, kHistorySize> snapshots;
    std::array<HistoryText, kHistorySize> texts;
    std::array<std::vector<std::string>, kHistorySize> voices;
  };
  std::unique_ptr<Entries> entries_;  // 330 KiB: kept off the stack
  int historyCount = 0;
};

}  // namespace advrun
