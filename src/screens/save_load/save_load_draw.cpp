// Drawing the save/load screen (SaveLoad_Flip): the face's picture, the five cells of the page,
// the overwrite toggle, the page tabs, the back button and the overwrite question.
#include <algorithm>

#include "graphics/graphics_context.h"
#include "platform/core/text/encoding.h"
#include "screens/save_load/save_load_layout.h"
#include "screens/save_load/save_load_screen.h"
#include "storage/system_data.h"

namespace advrun {

namespace layout = save_load_layout;

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
// Empty slots say so in a soft grey, so the player sees the slot is free.
constexpr std::uint32_t kNoDataColour = 0xA0404040;

Rect Offset(int x, int y, int left, int top, int right, int bottom) {
  return {x + left, y + top, x + right, y + bottom};
}

}  // namespace

// Nothing is drawn until Init has run. The order sets the stacking: the pending save runs first,
// then the tiled face picture, the cells, the toggle (save face only), the tabs and the back
// button. The overwrite question comes last so that it lies on top.
void SaveLoadScreen::Draw() {
  if (!ready_) return;
  if (state_.savePending) PerformSave();
  GraphicsContext& graphics = services_.graphics;
  graphics.UnbindTexture();
  graphics.SetBlendMode(0);
  // DrawSelection passes this value on and then clears it, so any later selection drawn in the
  // same frame gets 0.
  lineElapsed_ = services_.frame.elapsedMs;
  // Picture 1 is the save face and 0 the load face, matching the order in which Init loads them.
  sheets_.Draw(graphics, state_.saveMode ? 1 : 0);
  DrawCells();
  if (state_.saveMode) DrawToggle();
  DrawTabs();
  DrawBackButton();
  if (state_.saveMode && state_.overwriteDialogOpen) DrawQuestion();
}

// Tint, alpha and blend mode are set again on every call because the same sprite (tab_, thumb_) is
// drawn several times with different settings.
void SaveLoadScreen::DrawPart(CSprite& sprite, float x, float y, float w, float h,
                              std::uint32_t tint, int alpha) {
  sprite.SetColor(tint);
  sprite.SetAlpha(alpha);
  sprite.SetBlendMode(0);
  sprite.Draw(services_.graphics, x, y, w, h);
}

// The five points close the outline by repeating the first corner. Nothing is drawn while the line
// has not been created.
void SaveLoadScreen::DrawSelection(float x0, float y0, float x1, float y1) {
  if (!line_.IsCreated()) return;
  const PointF frame[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
  // The last sprite's texture is unbound before the line is drawn.
  services_.graphics.UnbindTexture();
  // The dashes move with the frame's time once per frame, however many frames are drawn.
  line_.DrawLines(services_.graphics, frame, 5, layout::kSelectionColour, lineElapsed_);
  lineElapsed_ = 0;
}

void SaveLoadScreen::DrawCells() {
  for (int cell = 0; cell < kSaveSlotsPerPage; ++cell) DrawCell(cell);
}

// The slot is page x 5 + cell. For example, page 2 cell 3 is slot 13, drawn at CellX 53+354=407
// and CellY 144+135=279.
void SaveLoadScreen::DrawCell(int cell) {
  const int x0 = layout::CellX(cell);
  const int y0 = layout::CellY(cell);
  const SaveSlot& slot = slots_.Slot(SlotOfCell(cell));
  DrawPart(panel_, static_cast<float>(x0 - 1), static_cast<float>(y0), layout::kCellWidth,
           layout::kCellHeight, state_.saveMode ? layout::kSavePanelTint : layout::kLoadPanelTint,
           layout::kPanelAlpha);
  if (slot.present) {
    // thumb_ is pointed at this slot's texture for this draw only. Its coordinates, set in Init,
    // cover just the top-left 160x120 of the 256x256 texture.
    thumb_.SetTexture(&slot.texture);
    DrawPart(thumb_, static_cast<float>(x0), static_cast<float>(y0), layout::kThumbWidth,
             layout::kThumbHeight, 0xFFFFFF, 255);
  }
  // Offset is given the cell's own origin, so the label rect moves with each cell.
  const Rect labelRect = Offset(x0, y0, layout::kLabelLeft, layout::kLabelTop,
                                layout::kLabelRight, layout::kLabelBottom);
  // The label is chosen by the file time, not by present. A present slot keeps whatever time and
  // label it had before if its time could not be read.
  if (slot.modified != 0) {
    labelFont_.DrawText(slot.label, labelRect, DT_RIGHT | DT_WORDBREAK, kOpaqueBlack);
  } else {
    labelFont_.DrawText("-- NO DATA --", labelRect, DT_RIGHT | DT_WORDBREAK, kNoDataColour);
  }
  // Back, tab and toggle use negative cursor values, which never match a cell.
  if (state_.saveCursor == cell) {
    DrawSelection(static_cast<float>(x0), static_cast<float>(y0),
                  static_cast<float>(x0 + layout::kCellWidth),
                  static_cast<float>(y0 + layout::kCellHeight));
  }
}

// The fade rises by 0.5 per ms while the pointer is on the toggle and falls by 0.2 per ms
// otherwise. On a 16 ms frame that is +8 (about 32 frames from 0 to 255) or -3.2 (about 80 frames
// back down).
void SaveLoadScreen::DrawToggle() {
  const Rect& t = layout::kToggle;
  CSprite& picture = services_.settings.overwriteConfirm ? toggleOn_ : toggleOff_;
  DrawPart(picture, static_cast<float>(t.left), static_cast<float>(t.top), 32, 32, 0xFFFFFF, 255);
  const float elapsed = static_cast<float>(services_.frame.elapsedMs);
  if (state_.toggleHovered) {
    DrawSelection(static_cast<float>(t.left), static_cast<float>(t.top),
                  static_cast<float>(t.right), static_cast<float>(t.bottom));
    state_.toggleFade = std::min(255.0f, state_.toggleFade + layout::kFadeRisePerMs * elapsed);
  } else {
    state_.toggleFade = std::max(0.0f, state_.toggleFade - layout::kFadeFallPerMs * elapsed);
  }
  // Once the fade is fully out, neither the box nor the text is drawn.
  if (state_.toggleFade <= 0.0f) return;
  // The fade is truncated to an int, so 127.9 gives alpha 127.
  const int alpha = static_cast<int>(state_.toggleFade);
  boxes_.DrawBox(services_.graphics, layout::kExplainBoxX, layout::kExplainBoxY,
                 layout::kExplainBoxW, layout::kExplainBoxH, layout::kExplainColour, alpha);
  // The converted strings are made once, on the first call, and kept.
  static const std::string kAsks = Sjis("セーブ時に上書き確認をします。");
  static const std::string kDoesNotAsk = Sjis("セーブ時に上書き確認を行いません。");
  // The text is black, with the fade in the top byte; a fade of 128 gives 0x80000000.
  labelFont_.DrawText(services_.settings.overwriteConfirm ? kAsks : kDoesNotAsk,
                      layout::kExplainText, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                      static_cast<std::uint32_t>(alpha) << 24);
}

void SaveLoadScreen::DrawTabs() {
  for (int i = 0; i < kSavePageCount; ++i) {
    std::uint32_t tint = 0xFFFFFF;
    if (i == state_.savePage) tint = layout::kTabPageTint;
    // The hover tint is applied after the page tint, so it wins on a tab that is both.
    if (i == state_.saveTabCursor) tint = layout::kTabHoverTint;
    // The tab pictures are the cells of one column, one per page number.
    const float v = static_cast<float>(32 * i) / 256.0f;
    tab_.vTop = v;
    tab_.vBottom = v + 32.0f / 256.0f;
    const Rect r = layout::TabRect(i);
    DrawPart(tab_, static_cast<float>(r.left), static_cast<float>(r.top), 32, 32, tint, 255);
  }
}

void SaveLoadScreen::DrawBackButton() {
  const Rect& b = layout::kBackButton;
  CSprite& picture = state_.saveCursor == layout::kCursorBack ? backLit_ : back_;
  DrawPart(picture, static_cast<float>(b.left), static_cast<float>(b.top), 64, 64, 0xFFFFFF, 255);
}

// Depth testing is turned off only while the dialog is drawn and is restored after; with no
// renderer both steps are skipped.
void SaveLoadScreen::DrawQuestion() {
  render::Renderer* renderer = services_.graphics.Renderer();
  // The question covers everything drawn before it.
  if (renderer) renderer->SetDepthTest(false);
  DrawPart(blackBox_, layout::kDialogX, layout::kDialogY, layout::kDialogW, layout::kDialogH,
           0x000000, 255);
  // Choice 0 lights Yes and leaves No plain; choice 1 does the reverse.
  const bool yes = state_.overwriteChoice == 0;
  DrawPart(yes ? yesLit_ : yes_, static_cast<float>(layout::kDialogYes.left),
           static_cast<float>(layout::kDialogYes.top), 128, 32, 0xFFFFFF, 255);
  DrawPart(yes ? no_ : noLit_, static_cast<float>(layout::kDialogNo.left),
           static_cast<float>(layout::kDialogNo.top), 128, 32, 0xFFFFFF, 255);
  static const std::string kQuestion = Sjis("上書きセーブしますか？");
  messageFont_.DrawText(kQuestion, layout::kDialogText, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                        0xFFFFFFFF);
  if (renderer) renderer->SetDepthTest(true);
}

}  // namespace advrun
