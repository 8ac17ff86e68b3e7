#pragma once
// The interpreter's settings port on the game's SYSTEMDATA: the $SYS variables, written to
// system.dat at every change (they outlive every save file), and the settings the commands read.
#include "script/script_system_data.h"
#include "storage/system_data.h"

namespace advrun {

class SystemDataAdapter final : public ScriptSystemData {
 public:
  explicit SystemDataAdapter(SYSTEMDATA& settings) : settings_(settings) {}

  int GetSysVar(int index) const override {
    return ::advrun::GetSysVar(settings_, index).value_or(0);
  }
  void SetSysVar(int index, int value) override { ::advrun::SetSysVar(settings_, index, value); }
  int TextSpeedSetting() const override { return settings_.textSpeed; }
  bool AutoAtChoices() const override { return settings_.autoAtChoice != 0; }
  bool SkipAtChoices() const override { return settings_.skipAtChoice != 0; }
  bool HighQualityMovies() const override { return settings_.movieResolution != 0; }

 private:
  SYSTEMDATA& settings_;
};

}  // namespace advrun
