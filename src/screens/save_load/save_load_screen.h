#pragma once
// The save/load screen (GM_SAVELOAD), one layout with two faces: the save face, entered from the
// story, and the load face, entered from the story or the title. Update is SaveLoad_Proc (input),
// Draw is SaveLoad_Flip (drawing), which also carries out a pending save before it draws anything
// else, because the thumbnail is read from the frame the story scene was just drawn into.
#include <cstdint>

#include "app/base/game_modes.h"
#include "graphics/cdib.h"
#include "graphics/direct_line.h"
#include "graphics/rounded_box.h"
#include "graphics/sprite.h"
#include "graphics/text_font.h"
#include "graphics/texture.h"
#include "platform/input/game_frame.h"
#include "screens/save_load/save_load_story.h"
#include "screens/save_load/save_slot_table.h"
#include "screens/save_load/tile_sheet_pair.h"
#include "screens/screen.h"
#include "screens/system/save_load_entry.h"
#include "screens/system/system_screen_input.h"

namespace advrun {

class CPackFile;
class CSoundChannels;
class GraphicsContext;
struct SYSTEMDATA;

// The screen's state (members of the game object in the original design).
struct SaveLoadState {
  bool saveMode = false;
  GameModeValue saveReturnMode = GM_STORY;
  int savePage = 0;
  int saveCursor = 0;  // 0-4 a cell, -1 back, -2 a tab, -3 the overwrite toggle
  int saveTabCursor = -1;
  bool savePending = false;
  bool overwriteDialogOpen = false;
  int overwriteChoice = 1;  // 0 yes, 1 no
  bool toggleHovered = false;
  float toggleFade = 0.0f;  // 0-255
};

class SaveLoadScreen final : public Screen, public SaveLoadEntry {
 public:
  struct Services {
    GameFrame& frame;
    GraphicsContext& graphics;
    SYSTEMDATA& settings;
    CSoundChannels& channels;
    // The shared system textures systex1 (buttons, tabs, marks) and systex2 (box corners); they
    // are filled at resource initialisation, before Init.
    const CTexture& systex1;
    const CTexture& systex2;
    SaveLoadStory& story;
  };

  explicit SaveLoadScreen(const Services& services);

  // SaveLoad_Init: the two screen pictures, the slot textures and the sprites.
  void Init(const CPackFile& systemPackage);
  // Init put off until the screen is first opened or scanned: the title never needs it, and the
  // start-up is spared two full-screen pictures.
  void InitWhenFirstOpened(const CPackFile& systemPackage) { pictureSource_ = &systemPackage; }
  // Fonts and the selection line (made again after each device reset).
  void CreateDeviceResources();
  void ReleaseDeviceResources();
  void Release();

  // SaveLoadEntry: sets the face and return mode, switches to GM_SAVELOAD and rescans the slots.
  void OpenSaveLoad(SaveLoadFace face, GameModeValue returnMode) override;

  void Update() override;  // SaveLoad_Proc
  void Draw() override;    // SaveLoad_Flip

  // SaveLoad_Scan.
  void Scan();
  // SaveData_Load of a slot followed by the return to the story: false (nothing changed) when the
  // file is missing, damaged, of another version or names no script.
  bool LoadSlot(int slot);

  const SaveLoadState& State() const { return state_; }
  const SaveSlotTable& Slots() const { return slots_; }

 private:
  int SlotOfCell(int cell) const { return state_.savePage * 5 + cell; }
  void UpdateQuestion();
  void HitTest();
  // Arrows move over the cells, Page Up and Page Down turn the pages: the screen without a mouse.
  void MoveByKeys();
  void Decide();
  void Leave();
  void ForgetClicks();
  void DecideCell(int cell);
  void InitIfPutOff();

  // The pending save (performed at the start of Draw).
  void PerformSave();
  bool CaptureThumbnailFrame(bool fromStory, std::vector<std::uint32_t>* frame);

  void DrawCells();
  void DrawCell(int cell);
  void DrawToggle();
  void DrawTabs();
  void DrawBackButton();
  void DrawQuestion();
  void DrawSelection(float x0, float y0, float x1, float y1);
  void DrawPart(CSprite& sprite, float x, float y, float w, float h, std::uint32_t tint,
                int alpha);

  Services services_;
  SystemScreenInput input_;
  SaveLoadState state_;
  SaveSlotTable slots_;
  TileSheetPair sheets_;
  CDIB capture_;
  CTexture parts_;  // SYSTEM\saveload_parts.png: the back button, normal and lit
  CSprite panel_;
  CSprite thumb_;
  CSprite tab_;
  CSprite toggleOff_, toggleOn_;
  CSprite back_, backLit_;
  CSprite yes_, yesLit_, no_, noLit_;
  CSprite blackBox_;
  CRoundedBoxes boxes_;
  CDirectLine line_;
  CTextFont labelFont_;
  CTextFont messageFont_;
  std::uint32_t lineElapsed_ = 0;
  const CPackFile* pictureSource_ = nullptr;  // set while Init is put off
  bool ready_ = false;
};

}  // namespace advrun
