// The save/load screen: resources, entry and input (SaveLoad_Proc).
#include "screens/save_load/save_load_screen.h"

#include <algorithm>

#include "screens/save_load/save_load_layout.h"

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/image.h"
#include "platform/core/text/encoding.h"
#include "platform/input/key_codes.h"
#include "sound/sound_channels.h"
#include "sound/system_sounds.h"
#include "storage/pack_file.h"
#include "storage/system_data.h"

namespace advrun {

namespace layout = save_load_layout;

namespace {

constexpr int kPointerBox = 8;
constexpr char kPartsPicture[] = "SYSTEM\\saveload_parts.png";
constexpr int kPartsSide = 256;

// A 32 x 32 or larger cut-out of a 256 x 256 texture, in pixels.
void Cut(CSprite& sprite, const CTexture* texture, int x, int y, int w, int h) {
  constexpr float kSide = 256.0f;
  sprite.Setup(0, 0, static_cast<float>(w), static_cast<float>(h), x / kSide, y / kSide,
               (x + w) / kSide, (y + h) / kSide, texture);
}

}  // namespace

SaveLoadScreen::SaveLoadScreen(const Services& services)
    : services_(services), input_(services.frame, kPointerBox) {}

void SaveLoadScreen::Init(const CPackFile& systemPackage) {
  GraphicsContext& graphics = services_.graphics;
  // The load face is cut first and the save face second, sharing the tile textures.
  sheets_.Load(graphics, systemPackage, "CONFIG\\load.png", "CONFIG\\save.png");
  slots_.Create(graphics);

  // The back button's two pictures side by side (64 x 64 each).
  if (parts_.Create(graphics, kPartsSide, kPartsSide, render::TextureFormat::kArgb8888)) {
    CImage picture;
    picture.Create(kPartsSide, kPartsSide);
    if (picture.LoadPngFromPackage(kPartsPicture, systemPackage) == 0 &&
        (picture.width != kPartsSide || picture.height != kPartsSide)) {
      LogLine(kLogError, std::string(kPartsPicture) + " is not 256x256; not shown");
      picture.Create(kPartsSide, kPartsSide);
    }
    parts_.Upload(picture.GetPixels());
  }
  Cut(back_, &parts_, 0, 0, 64, 64);
  Cut(backLit_, &parts_, 64, 0, 64, 64);

  // Cut-outs of the shared system texture systex1: the question's buttons, the page tabs (the
  // 32 x 32 cells of column 192-223, one per page) and the toggle's check box.
  const CTexture* systex1 = &services_.systex1;
  Cut(yes_, systex1, 0, 0, 128, 32);
  Cut(yesLit_, systex1, 0, 32, 128, 32);
  Cut(no_, systex1, 0, 64, 128, 32);
  Cut(noLit_, systex1, 0, 96, 128, 32);
  Cut(toggleOff_, systex1, 224, 0, 32, 32);
  Cut(toggleOn_, systex1, 224, 32, 32, 32);
  Cut(tab_, systex1, 192, 0, 32, 32);
  boxes_.Init(&services_.systex2);

  panel_.Init(0, 0, layout::kCellWidth, layout::kCellHeight);
  blackBox_.Init(0, 0, layout::kDialogW, layout::kDialogH);
  blackBox_.SetColor(0x000000);
  thumb_.Setup(0, 0, layout::kThumbWidth, layout::kThumbHeight, 0, 0, layout::kThumbU,
               layout::kThumbV, nullptr);
  if (!line_.IsCreated()) line_.Create(3.0f, 0.5f, graphics);
  ready_ = true;
}

void SaveLoadScreen::CreateDeviceResources() {
  GraphicsContext& graphics = services_.graphics;
  const std::string face = Sjis("ＭＳ Ｐゴシック");
  labelFont_.Create(graphics, 16, false, false, face);
  messageFont_.Create(graphics, 18, false, true, face);
  // The device resources may be made before the renderer is handed over; Init makes it then.
  if (graphics.Renderer() != nullptr) line_.Create(3.0f, 0.5f, graphics);
}

void SaveLoadScreen::ReleaseDeviceResources() {
  labelFont_.Release();
  messageFont_.Release();
  line_.Release();
}

void SaveLoadScreen::Release() {
  ReleaseDeviceResources();
  sheets_.Release();
  slots_.Release();
  parts_.Release();
  pictureSource_ = nullptr;
  ready_ = false;
}

void SaveLoadScreen::InitIfPutOff() {
  if (ready_ || !pictureSource_) return;
  Init(*pictureSource_);
}

void SaveLoadScreen::Scan() {
  InitIfPutOff();
  slots_.Scan();
}

void SaveLoadScreen::OpenSaveLoad(SaveLoadFace face, GameModeValue returnMode) {
  InitIfPutOff();
  state_.saveMode = face == SaveLoadFace::kSave;
  state_.saveReturnMode = returnMode;
  state_.savePending = false;
  state_.overwriteDialogOpen = false;
  services_.frame.GameMode = GM_SAVELOAD;
  slots_.Scan();
}

void SaveLoadScreen::Update() {
  if (!ready_) return;
  GameFrame& frame = services_.frame;
  if (state_.savePending || frame.confirmOpen) {
    input_.ForgetHits();
    state_.toggleHovered = false;
    return;
  }
  if (state_.saveMode && state_.overwriteDialogOpen) {
    UpdateQuestion();
    return;
  }
  HitTest();
  MoveByKeys();
  if (input_.Decided()) Decide();
  if (frame.GameMode != GM_SAVELOAD) return;
  if (!frame.AltEnterHeld() && input_.Cancelled()) Leave();
}

void SaveLoadScreen::UpdateQuestion() {
  state_.toggleHovered = false;
  if (input_.Hits(layout::kDialogYes)) state_.overwriteChoice = 0;
  if (input_.Hits(layout::kDialogNo)) state_.overwriteChoice = 1;
  bool decided;
  if (services_.frame.Input().KeyPressed(DIK_ESCAPE)) {
    state_.overwriteChoice = 1;
    input_.ForgetHits();
    decided = true;
  } else {
    decided = input_.Decided();
  }
  if (!decided) return;
  state_.overwriteDialogOpen = false;
  if (state_.overwriteChoice == 0) state_.savePending = true;
}

void SaveLoadScreen::HitTest() {
  // Later hits override earlier ones; with nothing hit the cursor keeps the last item pointed at.
  if (input_.Hits(layout::kBackButton)) state_.saveCursor = layout::kCursorBack;
  for (int cell = 0; cell < kSaveSlotsPerPage; ++cell) {
    if (input_.Hits(layout::CellHit(cell))) state_.saveCursor = cell;
  }
  state_.toggleHovered = false;
  if (state_.saveMode && input_.Hits(layout::kToggle)) {
    state_.toggleHovered = true;
    state_.saveCursor = layout::kCursorToggle;
  }
  state_.saveTabCursor = -1;
  for (int tab = 0; tab < kSavePageCount; ++tab) {
    if (input_.Hits(layout::TabRect(tab))) {
      state_.saveTabCursor = tab;
      state_.saveCursor = layout::kCursorTab;
    }
  }
}

void SaveLoadScreen::MoveByKeys() {
  CInput& keys = services_.frame.Input();
  const bool onCell = state_.saveCursor >= 0 && state_.saveCursor < kSaveSlotsPerPage;
  // From the back button, a tab or the toggle any arrow comes back to the first cell.
  const int cell = onCell ? state_.saveCursor : 0;
  if (keys.KeyPressed(DIK_RIGHT)) {
    state_.saveCursor = onCell ? (cell + 1) % kSaveSlotsPerPage : 0;
  } else if (keys.KeyPressed(DIK_LEFT)) {
    state_.saveCursor = onCell ? (cell + kSaveSlotsPerPage - 1) % kSaveSlotsPerPage : 0;
  } else if (keys.KeyPressed(DIK_DOWN)) {
    // The cells stand two to a row: down is two further, as far as the last cell.
    state_.saveCursor = onCell ? std::min(cell + 2, kSaveSlotsPerPage - 1) : 0;
  } else if (keys.KeyPressed(DIK_UP)) {
    state_.saveCursor = onCell ? (cell >= 2 ? cell - 2 : cell) : 0;
  }
  if (keys.KeyPressed(DIK_NEXT)) {
    state_.savePage = (state_.savePage + 1) % kSavePageCount;
  } else if (keys.KeyPressed(DIK_PRIOR)) {
    state_.savePage = (state_.savePage + kSavePageCount - 1) % kSavePageCount;
  }
}

void SaveLoadScreen::Decide() {
  switch (state_.saveCursor) {
    case layout::kCursorToggle:
      services_.settings.overwriteConfirm = services_.settings.overwriteConfirm ? 0 : 1;
      break;
    case layout::kCursorTab:
      // A key press after the pointer left the tabs keeps the page.
      if (state_.saveTabCursor >= 0) state_.savePage = state_.saveTabCursor;
      break;
    case layout::kCursorBack:
      Leave();
      break;
    default:
      if (state_.saveCursor >= 0 && state_.saveCursor < kSaveSlotsPerPage) {
        DecideCell(state_.saveCursor);
      }
      break;
  }
}

void SaveLoadScreen::DecideCell(int cell) {
  const int slot = SlotOfCell(cell);
  if (!state_.saveMode) {
    if (LoadSlot(slot)) ForgetClicks();
    return;
  }
  if (services_.settings.overwriteConfirm != 0 && slots_.Slot(slot).present) {
    state_.overwriteDialogOpen = true;
  } else {
    state_.savePending = true;
  }
}

void SaveLoadScreen::Leave() {
  if (services_.channels.IsAttached()) services_.channels.PlaySystemSound(kSystemSoundCancel);
  services_.frame.GameMode = state_.saveReturnMode;
  ForgetClicks();
}

void SaveLoadScreen::ForgetClicks() {
  // The screen returned to draws in this same frame; the click that left this one must not act
  // there too (a right click would hide the story's text window, a left one turn its page).
  services_.frame.leftClick = false;
  services_.frame.rightClick = false;
}

}  // namespace advrun
