#pragma once
// The slots as the save/load screen shows them: per slot a thumbnail texture, the modification
// time of its file (0: no data), the label and whether the file holds a record of this version.
// Scan re-reads every slot (on entering the screen and after each save).
#include <array>
#include <ctime>
#include <string>

#include "graphics/cdib.h"
#include "graphics/texture.h"
#include "screens/save_load/save_files.h"

namespace advrun {

class GraphicsContext;

struct SaveSlot {
  CTexture texture;  // 256x256 XRGB, the thumbnail in its top-left 160x120
  std::time_t modified = 0;
  std::string label;  // CP932
  bool present = false;
};

class SaveSlotTable {
 public:
  // The slot textures (all black). False when one cannot be made; those slots then show no
  // thumbnail.
  bool Create(GraphicsContext& context);
  void Release();

  // SaveLoad_Scan. A slot whose file is missing or is not a record of this version shows as
  // empty (the latter with a log line); a readable thumbnail replaces the slot's picture, a
  // missing or foreign one leaves the picture as it was.
  void Scan();
  // SaveSlot_Refresh, after a save: the file's time, and the slot marked present.
  bool Refresh(int slot);

  const SaveSlot& Slot(int slot) const { return slots_[static_cast<std::size_t>(slot)]; }

 private:
  void ScanSlot(int slot);
  void LoadThumbnail(int slot);

  std::array<SaveSlot, kSaveSlotCount> slots_;
  CDIB canvas_;
};

}  // namespace advrun
