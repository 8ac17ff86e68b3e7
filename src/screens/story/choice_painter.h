#pragma once
// Draws the two choice screens: the @select boxes with their glyph-label texts, and the
// @battle_select panel with its lines, countdown bar, highlight frame and turning ornament. The
// labels are rasterised only when a choice text changes.
#include <array>
#include <string>

#include "graphics/glyph_label.h"
#include "graphics/sprite.h"
#include "graphics/texture.h"
#include "screens/story/choice_screens.h"

namespace advrun {

class CPackFile;
class GraphicsContext;
class SpecialGlyphs;

class StoryChoicePainter final : public ChoicePainter {
 public:
  // Pictures of the timed choice (all original artwork of the demo game):
  //   SYSTEM\battle_select.png  704 x 192 panel behind the four lines;
  //   SYSTEM\choice_parts.png   256 x 64: the three countdown segment pictures (16 x 16 at x 0, 16
  //                             and 32), and the ornament (64 x 64 at x 64).
  static constexpr int kPanelX = 48;
  static constexpr int kPanelY = 176;

  // Keeps what the pictures are made from. They are made by Prepare, which a starting story
  // calls, or else by the first choice drawn: the title and the other screens need none of them.
  void Init(GraphicsContext& context, const CPackFile* systemPackage);
  // The labels (with placeholder texts) and the two pictures; once.
  void Prepare();
  void Release();

  void DrawSelect(const ChoiceData& choice) override;
  void DrawBattleSelect(const ChoiceData& choice, const BattleSelectScreen& screen) override;

  // Rasterisations of choice texts so far (for tests: a text is drawn once, not per frame).
  int Renders() const { return renders_; }

 private:
  void UpdateLabels(const ChoiceData& choice);
  void FillRect(float x, float y, float w, float h, std::uint32_t left, std::uint32_t right);

  GraphicsContext* context_ = nullptr;
  const CPackFile* systemPackage_ = nullptr;
  bool prepared_ = false;
  std::array<CGlyphLabel, 4> labels_;
  std::array<std::string, 4> shownTexts_;
  CTexture panelTexture_;
  CTexture partsTexture_;
  bool panelLoaded_ = false;
  bool partsLoaded_ = false;
  CSprite panel_;
  std::array<CSprite, 3> segments_;
  CSprite ornament_;
  CSprite plain_;
  int renders_ = 0;
};

}  // namespace advrun
