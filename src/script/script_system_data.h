#pragma once
// The settings and system variables the interpreter reads and writes (kept in SYSTEMDATA, i.e.
// system.dat). SetSysVar must write system.dat at once: $SYS variables outlive every save file.
#include "storage/system_data.h"  // kSysVarCount: $SYS[0] .. $SYS[32]

namespace advrun {

class ScriptSystemData {
 public:
  virtual ~ScriptSystemData() = default;

  virtual int GetSysVar(int index) const = 0;
  virtual void SetSysVar(int index, int value) = 0;
  virtual int TextSpeedSetting() const = 0;    // 0-7
  virtual bool AutoAtChoices() const = 0;      // auto mode continues at a choice
  virtual bool SkipAtChoices() const = 0;      // skip mode continues at a choice
  virtual bool HighQualityMovies() const = 0;  // DATA\1\ (true) or DATA\2\ (false)
};

}  // namespace advrun
