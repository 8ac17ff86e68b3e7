// Background commands: loading into the hidden channel, swaps and cross-fades, scrolls, the
// three-band wipe and the raster (wave) effects.
#include <cstdio>
#include <string>

#include "app/base/log.h"
#include "script/script_args.h"
#include "script/script_engine.h"

namespace advrun {

ScriptEngine::Flow ScriptEngine::CmdBgLoad(const std::string&) {
  const std::string file = reader_.ReadToken();
  const LoadResult result = ports_.scene->LoadBackground("BG\\" + file);
  // Any channel other than 1 is treated as 0, so the bgNames index stays within its two entries.
  const int channel = result.channel == 1 ? 1 : 0;
  char buffer[1024];
  if (!result.ok) {
    std::snprintf(buffer, sizeof(buffer), "@bg_load failed. channel%d : %s", channel, file.c_str());
    LogScript(kLogError, buffer);
    return Flow::kEndStep;
  }
  std::snprintf(buffer, sizeof(buffer), "@bg_load. channel%d : %s (DISK %dms/VRAM %dms)", channel,
                file.c_str(), result.diskMs, result.vramMs);
  LogScript(kLogDetail, buffer);
  // Only a successful load records the name in the save data.
  StoreFixedText(saveData_.bgNames[channel], file);
  // Showing a CG background unlocks it in the gallery. A picture that failed to load was never
  // seen, so only a successful load counts.
  const int cg = ports_.unlocks->CgIndex(file.substr(0, file.find('.')));
  if (cg >= 0) ports_.unlocks->MarkCgSeen(cg);
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdBgChange(const std::string&) {
  const int duration = PlainDecimal(reader_.ReadToken());
  // Durations 0 and 1, and negative ones, swap at once and do not wait. From 2 on, a timed change
  // starts and the script waits for the scene.
  if (duration < 2) {
    ports_.scene->SwapBackground();
    return Flow::kEndStep;
  }
  ports_.scene->StartBackgroundChange(duration);
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdBgScroll(const std::string& command) {
  const std::string argument = reader_.ReadToken();
  const auto fields = SplitCommas(argument);
  // Two values are required: a direction that ParseScrollDirection accepts, and the amount.
  if (fields.size() < 2) {
    LogArgumentError(command, argument);
    return Flow::kEndStep;
  }
  const auto direction = ParseScrollDirection(fields[0]);
  if (!direction) {
    LogArgumentError(command, argument);
    return Flow::kEndStep;
  }
  ports_.scene->StartBackgroundScroll(*direction, PlainDecimal(fields[1]));
  // Set before waiting, so @bg_sync and the wait state can tell that a scroll was started.
  state_.bgScrollSync = true;
  return WaitForScene();
}

ScriptEngine::Flow ScriptEngine::CmdBgSync(const std::string&) {
  // With no scroll running, the sync flag and the script wait are both cleared. Otherwise the
  // scroll is synchronised and the script waits on the scene.
  if (!ports_.scene->IsBackgroundScrolling()) {
    state_.bgScrollSync = false;
    state_.scriptWait = kWaitNone;
  } else {
    ports_.scene->SyncBackgroundScroll();
    state_.bgScrollSync = true;
    state_.scriptWait = kWaitScene;
  }
  return Flow::kEndStep;
}

ScriptEngine::Flow ScriptEngine::CmdBgWipe3(const std::string&) {
  ports_.scene->StartBackgroundWipe(PlainDecimal(reader_.ReadToken()));
  return WaitForScene();
}

// "@bg_raster", "@chr_raster", "@all_raster" a,b,c,d: start phase step, amplitude growth,
// duration in ms and phase speed.
ScriptEngine::Flow ScriptEngine::CmdRaster(const std::string& command) {
  const std::string argument = reader_.ReadToken();
  const auto fields = SplitCommas(argument);
  if (fields.size() < 4) {
    LogArgumentError(command, argument);
    return Flow::kEndStep;
  }
  // "@all_raster" keeps kBoth. The other two names narrow the target.
  RasterTarget target = RasterTarget::kBoth;
  if (command == "@bg_raster") target = RasterTarget::kBackground;
  if (command == "@chr_raster") target = RasterTarget::kCharacters;
  // The save record keeps a raster flag per layer: @all_raster sets both, @bg_raster only bgRaster
  // and @chr_raster only chrRaster.
  if (target != RasterTarget::kCharacters) saveData_.bgRaster = 1;
  if (target != RasterTarget::kBackground) saveData_.chrRaster = 1;
  ports_.scene->StartRaster(target, PlainDecimal(fields[0]), PlainDecimal(fields[1]),
                            PlainDecimal(fields[2]), PlainDecimal(fields[3]));
  return WaitForScene();
}

}  // namespace advrun
