// The two things the save/load screen does to files: a save (thumbnail and record of the live
// story position) and a load (a record read back and the story resumed from it).
#include <vector>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "platform/core/text/encoding.h"
#include "screens/save_load/save_load_layout.h"
#include "screens/save_load/save_load_screen.h"
#include "screens/save_load/save_thumbnail.h"

namespace advrun {
namespace {

constexpr char kSaveSource[] = "CADV::SaveLoad_Flip";

}  // namespace

bool SaveLoadScreen::CaptureThumbnailFrame(bool fromStory, std::vector<std::uint32_t>* frame) {
  render::Renderer* renderer = services_.graphics.Renderer();
  if (renderer == nullptr) return false;
  // Nothing else has been drawn this frame: the thumbnail shows the scene without the window.
  if (fromStory) services_.story.DrawSceneWithoutWindow();
  return renderer->ReadFrame(*frame);
}

void SaveLoadScreen::PerformSave() {
  state_.savePending = false;
  if (state_.saveCursor < 0 || state_.saveCursor >= kSaveSlotsPerPage) return;
  const int slot = SlotOfCell(state_.saveCursor);

  std::vector<std::uint32_t> frame;
  if (!CaptureThumbnailFrame(state_.saveReturnMode == GM_STORY, &frame)) {
    static const std::string kNoFrame =
        Sjis("GetBackBuffer()に失敗しました。画像の保存をあきらめます。");
    LogAt(kLogError, kNoFrame, kSaveSource, 0);
    frame.clear();
  }
  // The thumbnail's fate does not decide the save's.
  CaptureThumbnail(frame, &capture_);
  if (!capture_.SaveBMP(SaveThumbnailName(slot))) {
    LogAt(kLogError, SaveThumbnailName(slot) + " could not be written", kSaveSource, 0);
  }

  if (WriteSaveRecord(slot, services_.story.LiveRecord())) {
    slots_.Refresh(slot);
    slots_.Scan();
    LogLine(kLogInfo, "Saved " + SaveRecordName(slot));
  } else {
    static const std::string kWriteFailed = Sjis("セーブデーターの保存に失敗しました。");
    LogAt(kLogError, kWriteFailed, kSaveSource, 0);
  }
  // The screen is drawn afresh over what the thumbnail was taken from.
  if (render::Renderer* renderer = services_.graphics.Renderer()) {
    renderer->Clear(0xFF000000, 1.0f);
  }
}

bool SaveLoadScreen::LoadSlot(int slot) {
  SAVEDATA record;
  switch (ReadSaveRecord(slot, &record)) {
    case SaveReadResult::kOk:
      break;
    case SaveReadResult::kMissing:
      return false;
    case SaveReadResult::kWrongVersion:
      LogLine(kLogError, "Savedata version info is Different this version.");
      return false;
    case SaveReadResult::kWrongSize:
      LogLine(kLogError, SaveRecordName(slot) + " is not a save record (wrong size); not loaded");
      return false;
  }
  if (!services_.story.ResumeFromRecord(record)) return false;
  LogLine(kLogInfo, "Loaded " + SaveRecordName(slot));
  return true;
}

}  // namespace advrun
