/*
 * Draws both choice screens from ChoiceData and the BattleSelectScreen state. Init only stores the
 * context and the package. Each Draw method first calls Prepare, which builds four glyph labels
 * and loads the two system pictures once, and then UpdateLabels, which rasterises only the texts
 * that changed. A picture that failed to load is replaced by flat FillRect quads. Release frees
 * what Prepare made and clears the context, so the Draw methods return at once until Init is
 * called again.
 */
#include "screens/story/choice_painter.h"

#include <algorithm>

#include "app/base/log.h"
#include "graphics/graphics_context.h"
#include "graphics/image.h"
#include "platform/core/text/encoding.h"
#include "storage/pack_file.h"

namespace advrun {
namespace {

// Texts the labels show before the first choice. Any real text differs from them, so it is
// rendered on first use.
constexpr const char* kPlaceholders[4] = {"選択肢①", "選択肢②", "選択肢③", "選択肢④"};
constexpr int kLabelAlpha = 160;
constexpr int kNotOfferedAlpha = 96;

// Loads a picture of system.pkd into the top-left corner of a texture of the given size.
bool LoadPicture(GraphicsContext& context, const CPackFile* package, const char* name, int side,
                 int sideY, CTexture& texture) {
  // A picture larger than side x sideY is cut to its top-left part, and a smaller one fills only
  // that corner of the texture.
  if (!texture.Create(context, side, sideY, render::TextureFormat::kArgb8888)) return false;
  CImage picture;
  if (package == nullptr || picture.LoadPngFromPackage(name, *package) != 0) {
    LogLine(kLogError, std::string(name) + " Load failed.");
    return false;
  }
  const int w = std::min(picture.width, side);
  const int h = std::min(picture.height, sideY);
  CImage canvas;
  canvas.Create(w, h);
  canvas.Blit(picture, 0, 0, w, h, 0, 0);
  return texture.UploadRect(canvas.GetPixels(), 0, 0, w, h) == 0;
}

}  // namespace

void StoryChoicePainter::Init(GraphicsContext& context, const CPackFile* systemPackage) {
  context_ = &context;
  systemPackage_ = systemPackage;
}

void StoryChoicePainter::Prepare() {
  // prepared_ is set before the loads, so a failed picture is not retried every frame;
  // panelLoaded_ and partsLoaded_ keep the outcome instead.
  if (prepared_ || context_ == nullptr) return;
  prepared_ = true;
  GraphicsContext& context = *context_;
  const CPackFile* systemPackage = systemPackage_;
  for (int i = 0; i < 4; ++i) {
    labels_[i].Init(context);
    shownTexts_[i] = Sjis(kPlaceholders[i]);
    labels_[i].SetText(shownTexts_[i]);
    labels_[i].Render();
    labels_[i].SetColor(0xFFFFFF);
  }
  panelLoaded_ =
      LoadPicture(context, systemPackage, "SYSTEM\\battle_select.png", 1024, 256, panelTexture_);
  partsLoaded_ =
      LoadPicture(context, systemPackage, "SYSTEM\\choice_parts.png", 256, 64, partsTexture_);
  // The panel is the top-left 704 x 192 of the 1024 x 256 texture, which gives the texture
  // coordinates 0.6875 and 0.75.
  panel_.Setup(0, 0, 704, 192, 0, 0, 704.0f / 1024, 192.0f / 256, &panelTexture_);
  for (int k = 0; k < 3; ++k) {
    // Segment k is the 16 x 16 cell at x = 16k; for example, k = 2 spans u from 32/256 to 48/256.
    segments_[k].Setup(0, 0, 16, 16, (16.0f * k) / 256, 0, (16.0f * k + 16) / 256, 16.0f / 64,
                       &partsTexture_);
  }
  ornament_.Setup(0, 0, 64, 64, 64.0f / 256, 0, 128.0f / 256, 1, &partsTexture_);
  plain_.Init(0, 0, 1, 1);
}

void StoryChoicePainter::Release() {
  if (prepared_) {
    for (CGlyphLabel& label : labels_) label.Release();
    panelTexture_.Release();
    partsTexture_.Release();
  }
  prepared_ = panelLoaded_ = partsLoaded_ = false;
  context_ = nullptr;
}

void StoryChoicePainter::UpdateLabels(const ChoiceData& choice) {
  for (int i = 0; i < 4; ++i) {
    // Skipping unchanged texts keeps renders_ at one per new text rather than one per frame.
    if (choice.choiceText[i] == shownTexts_[i]) continue;
    shownTexts_[i] = choice.choiceText[i];
    labels_[i].SetText(shownTexts_[i]);
    labels_[i].Render();
    ++renders_;
  }
}

void StoryChoicePainter::FillRect(float x, float y, float w, float h, std::uint32_t left,
                                  std::uint32_t right) {
  plain_.SetBlendMode(0);
  for (int corner = 0; corner < 4; ++corner) {
    // Even corners take `left` and odd ones take `right`. The top byte is alpha, so 0xC0101830
    // gives alpha 192 and colour 0x101830.
    const std::uint32_t c = (corner % 2 == 0) ? left : right;
    plain_.rgb[corner] = c & 0xFFFFFF;
    plain_.alpha[corner] = static_cast<int>(c >> 24);
  }
  plain_.Draw(*context_, x, y, w, h);
}

void StoryChoicePainter::DrawSelect(const ChoiceData& choice) {
  if (context_ == nullptr) return;
  Prepare();
  UpdateLabels(choice);
  // A count above 4 is capped to the four labels, and a count of zero or less draws nothing.
  const int count = std::min(choice.choiceCount, 4);
  for (int i = 0; i < count; ++i) {
    const Rect box = SelectScreen::Box(count, i);
    const bool selected = i == choice.choiceSel;
    FillRect(static_cast<float>(box.left), static_cast<float>(box.top), SelectScreen::kBoxWidth,
             SelectScreen::kBoxHeight, selected ? 0xFF0040A0 : 0xFF000000,
             selected ? 0x00FFFFFF : 0xFF0040A0);
    CGlyphLabel& label = labels_[i];
    // Centres the label in the box: a 200 px label gets x = 144 + (512 - 200) / 2 = 300.
    label.SetPosition(
        static_cast<float>(box.left + (SelectScreen::kBoxWidth - label.GetWidth()) / 2),
        static_cast<float>(box.top - 2));
    label.SetAlpha(selected ? 255 : kLabelAlpha);
    label.Draw(*context_);
  }
}

void StoryChoicePainter::DrawBattleSelect(const ChoiceData& choice,
                                          const BattleSelectScreen& screen) {
  if (context_ == nullptr) return;
  Prepare();
  UpdateLabels(choice);
  if (panelLoaded_) {
    panel_.SetAlpha(230);
    panel_.Draw(*context_, kPanelX, kPanelY, 704, 192);
  } else {
    FillRect(kPanelX, kPanelY, 704, 192, 0xC0101830, 0xC0101830);
  }
  // The ornament turns beside the countdown.
  if (partsLoaded_) {
    ornament_.SetAlpha(255);
    ornament_.DrawRotated(*context_, 104, 160, 64, 64, screen.DecorationAngle());
  }
  for (int k = 0; k < BattleSelectScreen::kSegments; ++k) {
    // The 30 segments sit 10 px apart, running from x 186 to x 476.
    const float x = static_cast<float>(186 + 10 * k);
    const int alpha = screen.SegmentAlpha(k);
    if (partsLoaded_) {
      CSprite& segment = segments_[BattleSelectScreen::SegmentPicture(k)];
      segment.SetAlpha(alpha);
      segment.Draw(*context_, x, 191, 16, 16);
    } else {
      const std::uint32_t colour =
          BattleSelectScreen::SegmentPicture(k) == 2 ? 0xE04040u : 0x40C0E0u;
      FillRect(x, 191, 8, 16, colour | static_cast<std::uint32_t>(alpha) << 24,
               colour | static_cast<std::uint32_t>(alpha) << 24);
    }
  }
  const int lines = std::min(choice.choiceCount, BattleSelectScreen::kLines);
  for (int i = 0; i < lines; ++i) {
    const Rect box = BattleSelectScreen::LineBox(i);
    CGlyphLabel& label = labels_[i];
    label.SetPosition(static_cast<float>(box.left + 16), static_cast<float>(box.top));
    label.SetAlpha(screen.Offered(i) ? 255 : kNotOfferedAlpha);
    label.Draw(*context_);
  }
  const int sel = choice.choiceSel;
  // The frame is drawn only round an offered line, since Run decides only on those.
  if (sel >= 0 && sel < lines && screen.Offered(sel)) {
    const std::uint32_t frame = 0x00FFE080u | static_cast<std::uint32_t>(screen.HighlightAlpha())
                                                  << 24;
    // Four 2 px strips outline a 670 x 30 rectangle from x 64 that starts 2 px above the line box;
    // for example, sel 1 gives top 250.
    const float top = static_cast<float>(220 + 32 * sel - 2);
    FillRect(64, top, 670, 2, frame, frame);
    FillRect(64, top + 28, 670, 2, frame, frame);
    FillRect(64, top, 2, 30, frame, frame);
    FillRect(732, top, 2, 30, frame, frame);
  }
}

}  // namespace advrun
