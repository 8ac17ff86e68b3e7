// Drawing the settings screen (OPTION_Flip): the screen picture, the dark frame, the page tabs and
// the rows of the current page with their options.
#include "graphics/graphics_context.h"
#include "screens/settings/option_layout.h"
#include "screens/settings/settings_screen.h"
#include "storage/system_data.h"

namespace advrun {

namespace layout = option_layout;

void SettingsScreen::Draw() {
  if (!ready_) return;
  // The window may have been switched by Alt+Enter or by this screen's row; the record and the row
  // always show the window as it is.
  if (ports_.windowed) services_.settings.windowMode = ports_.windowed() ? 1 : 0;
  GraphicsContext& graphics = services_.graphics;
  graphics.UnbindTexture();
  graphics.SetBlendMode(0);
  backdrop_.Draw(graphics);
  boxes_.DrawBox(graphics, layout::kFrameX, layout::kFrameY, layout::kFrameW, layout::kFrameH,
                 layout::kFrameColour, layout::kFrameAlpha);
  DrawTabs();
  DrawRows();
}

void SettingsScreen::DrawTabs() {
  GraphicsContext& graphics = services_.graphics;
  // From the last tab up, so each tab's bottom piece lies over the top piece of the one below.
  for (int tab = kOptionPageCount - 1; tab >= 0; --tab) {
    const bool current = tab == state_.optionPage;
    const float x = layout::kTabX;
    const int top = layout::TabColumnY(tab);
    for (int piece = 0; piece < 5; ++piece) {
      const int part = piece == 0 ? 0 : (piece == 4 ? 2 : 1);
      parts_.Draw(graphics, layout::TabPiece(part, current), x,
                  static_cast<float>(top + layout::kTabPiece * piece));
    }
    parts_.Draw(graphics, layout::TabCaption(tab), layout::kTabCaptionX,
                static_cast<float>(layout::TabCaptionY(tab)), 0xFFFFFF, current ? 255 : 64);
  }
}

void SettingsScreen::DrawRows() {
  const int page = state_.optionPage;
  const std::vector<OptionRow>& rows = OptionRowsOfPage(page);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    DrawRow(rows[static_cast<std::size_t>(r)], r, captions_[page][r], labels_[page][r]);
  }
}

void SettingsScreen::DrawRow(const OptionRow& row, int r, const std::vector<std::string>& captions,
                             const std::string& label) {
  GraphicsContext& graphics = services_.graphics;
  const int labelTop = kOptionRowPitch * r + 32;
  const unsigned labelFormat = DT_LEFT | DT_TOP | DT_SINGLELINE;
  // A soft glow: the label drawn offset up-left and down-right (twice each), then in place.
  static constexpr int kGlow[4] = {-1, 1, -1, 1};
  for (int offset : kGlow) {
    const Rect glow{layout::kLabelLeft + offset, labelTop + offset, layout::kLabelRight + offset,
                    labelTop + 32 + offset};
    labelFont_.DrawText(label, glow, labelFormat, layout::kLabelGlow);
  }
  labelFont_.DrawText(label, {layout::kLabelLeft, labelTop, layout::kLabelRight, labelTop + 32},
                      labelFormat, layout::kLabelColour);
  if (r > 0) {
    separator_.SetColor(layout::kSeparatorColour);
    separator_.SetAlpha(layout::kSeparatorAlpha);
    graphics.UnbindTexture();
    separator_.Draw(graphics, layout::kLabelLeft, static_cast<float>(labelTop - 4),
                    layout::kSeparatorW, layout::kSeparatorH);
  }
  const int current = CurrentOption(row, services_.settings);
  const int y = OptionRowY(r);
  for (int j = 0; j < static_cast<int>(captions.size()); ++j) {
    const int x = row.x0 + row.step * j;
    boxes_.DrawBox(graphics, static_cast<float>(x),
                   static_cast<float>(y + layout::kOptionBoxOffset), static_cast<float>(row.width),
                   layout::kOptionBoxH, j == current ? layout::kOptionOn : layout::kOptionOff, 255);
    captionFont_.DrawText(captions[static_cast<std::size_t>(j)],
                          {x, y, x + row.width, y + layout::kOptionCaptionH},
                          DT_CENTER | DT_TOP | DT_SINGLELINE, layout::kCaptionColour);
  }
}

}  // namespace advrun
