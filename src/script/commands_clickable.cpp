// Clickable blocks: "@clickable" opens one, the clickable screen (story wait state 6) asks which
// region lies under the pointer and hands the decision back here, and "]" (commands_flow.cpp)
// ends the entry that ran.
//
//   @clickable MASK,N1,N2,...
//
// MASK is a picture of CLICKABLE\ in system.pkd whose colours mark the regions (see
// clickable_regions.h). Ni is how many entries region i ("A", "B", ...) has: its clicks run them
// one after another, "A0[" ... "]", "A1[" ... "]"; the last entry runs again on later clicks, or,
// written with a trailing "*" ("3*"), the list starts over. Regions not named, or named with 0,
// have no entry and ignore clicks. A "@jump" out of the block leaves it. A block that cannot open
// (bad arguments, a mask that cannot be read) is passed over, heads and entries, with a log line.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/base/log.h"
#include "platform/core/text/encoding.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {
void ScriptEngine::SkipClickableBlock() {
  const std::vector<std::string>& tokens = reader_.Tokens();
  int i = reader_.Position();
  for (;;) {
    int next = i;
    while (next < reader_.TokenCount() &&
           (tokens[static_cast<std::size_t>(next)].empty() ||
            tokens[static_cast<std::size_t>(next)] == "\n" ||
            tokens[static_cast<std::size_t>(next)] == "@LINE" ||
            IsAllDigits(tokens[static_cast<std::size_t>(next)]))) {
      ++next;
    }
    if (next >= reader_.TokenCount() || !IsClickableBlockHead(tokens[static_cast<std::size_t>(next)])) break;
    while (next < reader_.TokenCount() && tokens[static_cast<std::size_t>(next)] != "]") ++next;
    i = next + 1;
  }
  // Read up to the first token after the block so that the line number follows.
  while (reader_.Position() < i) reader_.ReadToken();
}

ScriptEngine::Flow ScriptEngine::CmdClickable(const std::string&) {
  static constexpr char kCommand[] = "@clickable";
  const std::string argument = reader_.ReadToken();
  const std::vector<std::string_view> fields = SplitCommas(argument);
  if (fields.size() < 2 || fields.size() > 1 + ClickableRegions::kRegionCount ||
      fields[0].empty()) {
    LogArgumentError(kCommand, argument);
    SkipClickableBlock();
    return Flow::kContinue;
  }
  int counts[ClickableRegions::kRegionCount] = {};
  bool loops[ClickableRegions::kRegionCount] = {};
  for (std::size_t i = 1; i < fields.size(); ++i) {
    std::string_view field = fields[i];
    const bool loop = !field.empty() && field.back() == '*';
    if (loop) field.remove_suffix(1);
    const std::optional<int> count = IsAllDigits(field) ? DigitsValue(field) : std::nullopt;
    if (!count || *count > kClickableEntries) {
      LogArgumentError(kCommand, argument);
      SkipClickableBlock();
      return Flow::kContinue;
    }
    counts[i - 1] = *count;
    loops[i - 1] = loop;
  }
  const std::string mask(fields[0]);
  if (systemPackage_ == nullptr || !clickMask_.Load(*systemPackage_, mask)) {
    LogScript(kLogError, "@clickable : " + std::string(ClickableRegions::kFolder) + mask +
                             Sjis(" を読み込めません。クリック待ちを行いません。"));
    SkipClickableBlock();
    return Flow::kContinue;
  }

  // Each entry names the one after it, so the "]" rule (a set flag jumps to the entry's int)
  // walks the list; the last names itself, or the first when the list starts over.
  ClickableTables& tables = clickTables_;
  for (int r = 0; r < ClickableRegions::kRegionCount; ++r) {
    for (int e = 0; e < kClickableEntries; ++e) {
      ClickableEntry& entry = tables.entries[r][e];
      entry = ClickableEntry{-1, 0, {0, 0, 0}};
      if (e >= counts[r]) continue;
      entry.flag = 1;
      entry.value = e + 1 < counts[r] ? e + 1 : (loops[r] ? 0 : e);
    }
    tables.next[r] = 0;
  }
  tables.region = 0;
  tables.position = reader_.Position();
  tables.picture = mask;
  state_.clickableScope = true;
  state_.scriptWait = kWaitClickable;
  LogShort(kLogDetail, "@clickable : " + mask);
  return Flow::kEndStep;
}

int ScriptEngine::ClickableRegionAt(int x, int y) const { return clickMask_.RegionAt(x, y); }

bool ScriptEngine::ClickableRegionOpen(int region) const {
  if (!state_.clickableScope || region < 1 || region > ClickableRegions::kRegionCount) return false;
  const int index = clickTables_.next[region - 1];
  return index >= 0 && index < kClickableEntries &&
         clickTables_.entries[region - 1][index].flag != 0;
}

int ScriptEngine::ClickableEntryValue(int region) const {
  if (region < 1 || region > ClickableRegions::kRegionCount) return -1;
  const int index = clickTables_.next[region - 1];
  if (index < 0 || index >= kClickableEntries) return -1;
  return clickTables_.entries[region - 1][index].value;
}

bool ScriptEngine::ChooseClickableRegion(int region) {
  if (region < 1 || region > ClickableRegions::kRegionCount) return false;
  const char letter = ClickableRegions::LetterOf(region);
  const int index = clickTables_.next[region - 1];
  reader_.Seek(std::max(clickTables_.position, 0));
  char head[32];
  std::snprintf(head, sizeof(head), "%c%d[", letter, index);
  const std::vector<std::string>& tokens = reader_.Tokens();
  for (int i = reader_.Position(); i < reader_.TokenCount(); ++i) {
    if (tokens[static_cast<std::size_t>(i)] != head) continue;
    reader_.Seek(i + 1);
    char line[64];
    std::snprintf(line, sizeof(line), "@clickable : %c%d execute", letter, index);
    LogShort(kLogDetail, line);
    state_.scriptWait = kWaitNone;
    clickTables_.region = region - 1;
    return true;
  }
  static const std::string kMissing =
      Sjis("@clickable : error : 指定されたラベル(%c%d)がありません。 [%d行目]");
  char message[256];
  std::snprintf(message, sizeof(message), kMissing.c_str(), letter, index, reader_.GetLineNumber());
  LogShort(kLogError, message);
  return false;
}

void ScriptEngine::RestoreClickableMask() {
  if (!state_.clickableScope || systemPackage_ == nullptr) return;
  if (clickTables_.picture != clickMask_.Name()) clickMask_.Load(*systemPackage_, clickTables_.picture);
}

}  // namespace advrun
