/*
 * Build lists, for every token ending in ":" among the first count tokens, its indexes in
 * ascending order. Find binary-searches that list for the first index at or after the position,
 * else it takes the last one before it.
 */
#include "script/label_index.h"

#include <algorithm>

namespace advrun {

void LabelIndex::Build(const std::vector<std::string>& tokens, int count) {
  positions_.clear();
  const int limit = std::min<int>(count, static_cast<int>(tokens.size()));
  for (int i = 0; i < limit; ++i) {
    const std::string& token = tokens[i];
    if (!token.empty() && token.back() == ':') positions_[token].push_back(i);
  }
}

int LabelIndex::Find(std::string_view labelToken, int position) const {
  auto found = positions_.find(std::string(labelToken));
  if (found == positions_.end()) return -1;
  const std::vector<int>& indexes = found->second;
  // For indexes {10, 40}: position 25 gives 40, position 5 gives 10, and position 50 gives 40
  // through the step back.
  auto after = std::lower_bound(indexes.begin(), indexes.end(), position);
  if (after != indexes.end()) return *after;
  if (after == indexes.begin()) return -1;
  return *(after - 1);
}

}  // namespace advrun
