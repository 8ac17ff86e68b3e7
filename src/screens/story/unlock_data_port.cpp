/*
 * Maps picture names to CG numbers and sets unlock flags, ignoring out-of-range numbers. Set
 * writes data.dat only when a flag changes to 1.
 */
#include "screens/story/unlock_data_port.h"

namespace advrun {

int UnlockDataPort::CgIndex(std::string_view pictureName) const {
  return cgList_ ? cgList_->Find(pictureName) : -1;
}

bool UnlockDataPort::IsCgSeen(int index) const {
  return index >= 0 && index < kCgFlagCount && data_.cgFlags[index] != 0;
}

void UnlockDataPort::MarkCgSeen(int index) {
  if (index >= 0 && index < kCgFlagCount) Set(data_.cgFlags[index]);
}

void UnlockDataPort::SetOmoideFlag(int number) {
  // Scene numbers are 1-based, so number 1 sets sceneFlags[0].
  if (number >= 1 && number <= kSceneFlagCount) Set(data_.sceneFlags[number - 1]);
}

void UnlockDataPort::SetMovieFlag(int index) {
  if (index >= 0 && index < kMovieFlagCount) Set(data_.movieFlags[index]);
}

void UnlockDataPort::Set(std::uint8_t& flag) {
  // An already set flag returns here, so repeated marks never rewrite the file.
  if (flag == 1) return;
  flag = 1;
  UnlockData_Write(data_, gameDir_);
}

}  // namespace advrun
