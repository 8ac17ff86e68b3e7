#pragma once
// The interpreter's unlock flags kept in UNLOCKDATA: CG seen flags, scene-recollection flags
// 1-20 and movie flags 0-8. Every change writes data.dat at once, so an unlock survives a crash
// right after it. The CG numbers of picture names come from the CG gallery's list.
#include <filesystem>
#include <string_view>

#include "screens/galleries/gallery_lists.h"
#include "script/script_unlocks.h"
#include "storage/unlock_data.h"

namespace advrun {

class UnlockDataPort : public ScriptUnlocks {
 public:
  UnlockDataPort(UNLOCKDATA& data, std::filesystem::path gameDir = ".")
      : data_(data), gameDir_(std::move(gameDir)) {}

  // The list lives as long as the port (it is read at start-up); null: no picture is a CG.
  void SetCgList(const CgList* list) { cgList_ = list; }

  int CgIndex(std::string_view pictureName) const override;
  bool IsCgSeen(int index) const override;
  void MarkCgSeen(int index) override;
  void SetOmoideFlag(int number) override;
  void SetMovieFlag(int index) override;

 private:
  // Sets a flag byte and writes data.dat when it changed.
  void Set(std::uint8_t& flag);

  UNLOCKDATA& data_;
  std::filesystem::path gameDir_;
  const CgList* cgList_ = nullptr;
};

}  // namespace advrun
