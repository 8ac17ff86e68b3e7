#pragma once
// Where each label token ("name:") stands in the open script, so that a jump in a long script does
// not scan every token. The answer is the one a scan gives: the first label at or after the read
// position, else the nearest one before it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace advrun {

class LabelIndex {
 public:
  // Indexes tokens[0 .. count-1] that end with ":".
  void Build(const std::vector<std::string>& tokens, int count);
  // Token index of `labelToken` as a jump from `position` finds it, or -1.
  int Find(std::string_view labelToken, int position) const;

 private:
  std::unordered_map<std::string, std::vector<int>> positions_;  // ascending token indexes
};

}  // namespace advrun
