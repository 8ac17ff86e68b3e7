#pragma once
// The gallery unlock flags the interpreter sets (kept in UNLOCKDATA, i.e. data.dat) and the CG
// list it looks pictures up in. Every setter writes data.dat.
#include <string_view>

namespace advrun {

class ScriptUnlocks {
 public:
  virtual ~ScriptUnlocks() = default;

  // Index of the picture in the CG list, -1 when it is not a CG.
  virtual int CgIndex(std::string_view pictureName) const = 0;
  virtual bool IsCgSeen(int index) const = 0;
  virtual void MarkCgSeen(int index) = 0;
  virtual void SetOmoideFlag(int number) = 0;  // 1-20
  virtual void SetMovieFlag(int index) = 0;    // 0-8
};

}  // namespace advrun
