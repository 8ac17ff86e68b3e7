/*
 * Holds what the screen shows for each slot. Create gives every slot a black 256x256 texture. Scan
 * reads each slot's record, file time, label and thumbnail BMP, reusing the single canvas_ for
 * every BMP read. After a save, Refresh updates only the time and the present flag.
 */
#include "screens/save_load/save_slot_table.h"

#include <vector>

#include "app/base/log.h"
#include "screens/save_load/save_slot_label.h"
#include "screens/save_load/save_thumbnail.h"

namespace advrun {
namespace {

// The texture is left untouched, so an old thumbnail stays in it; DrawCell shows it only for
// present slots.
void MarkEmpty(SaveSlot& s) {
  s.present = false;
  s.modified = 0;
  s.label.clear();
}

}  // namespace

bool SaveSlotTable::Create(GraphicsContext& context) {
  // One zeroed buffer serves every upload. A slot whose texture cannot be made is skipped, and the
  // result becomes false.
  const std::vector<std::uint32_t> black(
      static_cast<std::size_t>(kThumbnailTextureSize) * kThumbnailTextureSize, 0);
  bool ok = true;
  for (SaveSlot& s : slots_) {
    if (s.texture.Create(context, kThumbnailTextureSize, kThumbnailTextureSize,
                         render::TextureFormat::kXrgb8888)) {
      s.texture.Upload(black.data());
    } else {
      ok = false;
    }
  }
  return ok;
}

void SaveSlotTable::Release() {
  for (SaveSlot& s : slots_) s.texture.Release();
  canvas_.Release();
}

void SaveSlotTable::Scan() {
  for (int slot = 0; slot < kSaveSlotCount; ++slot) ScanSlot(slot);
}

void SaveSlotTable::ScanSlot(int slot) {
  SaveSlot& s = slots_[static_cast<std::size_t>(slot)];
  SAVEDATA record;
  const SaveReadResult result = ReadSaveRecord(slot, &record);
  // A missing file is the normal empty slot and is not logged; any other failure is logged first.
  if (result == SaveReadResult::kMissing) {
    MarkEmpty(s);
    return;
  }
  if (result != SaveReadResult::kOk) {
    LogLine(kLogError, SaveRecordName(slot) +
                           (result == SaveReadResult::kWrongSize
                                ? " is not a save record (wrong size); the slot shows as empty"
                                : " is a save record of another version; the slot shows as empty"));
    MarkEmpty(s);
    return;
  }
  s.present = true;
  const auto modified = SaveRecordTime(slot);
  // If the time cannot be read, the slot is still present but keeps its previous time and label.
  if (modified) {
    s.modified = *modified;
    std::tm local{};
    localtime_r(&s.modified, &local);
    s.label = FormatSlotLabel(local, FixedText(record.saveComment));
  }
  LoadThumbnail(slot);
}

void SaveSlotTable::LoadThumbnail(int slot) {
  if (!canvas_.LoadBMP(SaveThumbnailName(slot))) return;
  const std::vector<std::uint32_t> pixels = ThumbnailTexturePixels(canvas_);
  // A BMP of the wrong size yields no pixels, and the texture keeps its last picture.
  if (pixels.empty()) {
    LogLine(kLogError, SaveThumbnailName(slot) + " is not a 160x120 thumbnail; it is not shown");
    return;
  }
  SaveSlot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.texture.IsValid()) s.texture.Upload(pixels.data());
}

bool SaveSlotTable::Refresh(int slot) {
  SaveSlot& s = slots_[static_cast<std::size_t>(slot)];
  const auto modified = SaveRecordTime(slot);
  // The label is not rebuilt here; it stays as it was until the next Scan.
  if (!modified) {
    LogLine(kLogError, "SYSTEM ERROR: _stat failed.->" + SaveRecordName(slot));
    return false;
  }
  s.modified = *modified;
  s.present = true;
  return true;
}

}  // namespace advrun
